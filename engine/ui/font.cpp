/*
 * Measures lines of text and turns them into glyph quads, from a baked atlas when one loads and
 * from stb_easy_font otherwise. Default creates the one shared Font on first use and tries
 * LoadAtlas; whether face_ is set then decides which path every measuring and drawing method
 * takes. On the atlas path the metrics stay in pixels at kAtlasBakePx and are scaled by size /
 * kAtlasBakePx on each call. Width and Line decode the text the same way and add up the same
 * advances, so measured and drawn atlas text agree.
 */
#include "engine/ui/font.h"

#include <stb/stb_easy_font.h>

#include <filesystem>
#include <limits>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/ui/font_atlas.h"

namespace cw {
namespace {

std::string& ChosenAtlasFolder() {
  static std::string folder;
  return folder;
}

// An installed game keeps its atlas beside its content; a build, in its own folder.
std::string AtlasFolder(const World& world) {
  if (!ChosenAtlasFolder().empty()) return ChosenAtlasFolder();
  const std::filesystem::path beside = std::filesystem::path(world.options().contentDir) / ".." / "font";
  std::error_code ec;
  // The error_code overload reports a missing folder as false instead of throwing, so the search
  // goes on to the build's folder.
  if (std::filesystem::is_directory(beside, ec)) return beside.lexically_normal().string();
  return CW_FONT_DIR;
}

std::unique_ptr<Font>& DefaultSlot() {
  static std::unique_ptr<Font> font;
  return font;
}

// The built-in font draws with a 12-unit line; scale it to the requested size.
constexpr float kEasyLine = 12, kEasyPerSize = 10;

}  // namespace

struct Font::Face {
  struct Glyph {
    float advance = 0;
    Vec2 offset{0}, size{0};  // the box from the pen; empty for spaces
    Vec2 uv0{0}, uv1{0};
  };
  float ascent = 0, lineHeight = 0;  // at kAtlasBakePx, as are the glyphs
  std::vector<Glyph> glyphs;
  std::unordered_map<char32_t, int> index;
  // The glyph for a code point; '?' for those the atlas lacks.
  const Glyph& Find(char32_t c) const {
    auto it = index.find(c);
    // ParseMetrics refuses an atlas without '?', so this second lookup succeeds and the
    // dereference below holds.
    if (it == index.end()) it = index.find(U'?');
    return glyphs[it->second];
  }
};

GlyphQuad Grown(const GlyphQuad& q, float by) {
  // Atlas distance per text unit, so that both boxes grow in proportion: a 10-unit box spanning
  // 0.1 of the atlas, grown by 2, gains 0.02 of atlas on each side. The lower bound avoids
  // dividing by zero for an empty box.
  const Vec2 uvPerUnit = (q.uv1 - q.uv0) / glm::max(q.p1 - q.p0, Vec2(1e-6f));
  return {q.p0 - by, q.p1 + by, q.uv0 - uvPerUnit * by, q.uv1 + uvPerUnit * by};
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For C3 A9, len is 2, C3 & 1F gives 3, and (3 <<
    // 6) | 29 gives E9.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const unsigned char n = static_cast<unsigned char>(s[i + k]);
      ok = ok && (n >> 6) == 2;
      cp = (cp << 6) | (n & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only the lead byte is skipped, so a valid character right behind it is
    // still decoded.
    i += ok ? len : 1;
  }
  return out;
}

Font::~Font() = default;

Font& Font::Default(const World& world) {
  auto& slot = DefaultSlot();
  if (!slot) {
    // The slot is filled before loading, so a failed load leaves the built-in font in place and is
    // neither retried nor warned about again until UseAtlasFolder empties the slot.
    slot.reset(new Font());
    const std::string folder = AtlasFolder(world);
    try {
      slot->LoadAtlas(folder);
    } catch (const ContentError& e) {
      Warn(std::string("font: ") + e.what() +
           "; drawing text with the built-in font (make build bakes the atlas, make install installs it)");
    }
  }
  return *slot;
}

// Destroys the shared font, so a reference got earlier from Default must not be used after this
// call.
void Font::UseAtlasFolder(std::string folder) {
  ChosenAtlasFolder() = std::move(folder);
  DefaultSlot().reset();
}

void Font::LoadAtlas(const std::string& folder) {
  const std::string metricsFile = folder + "/" + kAtlasMetrics;
  const std::optional<std::string> text = ReadFile(metricsFile);
  if (!text) throw ContentError("no font atlas in " + folder + " (" + kAtlasMetrics + " cannot be read)");
  std::shared_ptr<Texture> atlas = Texture::FromPng(folder + "/" + kAtlasPicture, true, false);
  AtlasMetrics metrics;
  try {
    metrics = ParseMetrics(*text, atlas->width(), atlas->height());
  } catch (const ContentError& e) {
    throw ContentError(metricsFile + ": " + e.what());
  }
  auto face = std::make_unique<Face>();
  face->ascent = metrics.ascent;
  face->lineHeight = metrics.lineHeight;
  const Vec2 atlasSize(atlas->width(), atlas->height());
  for (const AtlasGlyph& a : metrics.glyphs) {
    face->index[a.codepoint] = static_cast<int>(face->glyphs.size());
    Face::Glyph& g = face->glyphs.emplace_back();
    g.advance = a.advance;
    // A space keeps its index entry and advance but an empty box, which Line skips.
    if (a.w == 0 || a.h == 0) continue;
    // The stored box includes the pad on every side; taking it off leaves the glyph's own box. A
    // field 40 wide becomes 16 wide, starting 12 further in.
    g.offset = Vec2(a.x0 + kAtlasFieldPad, a.y0 + kAtlasFieldPad);
    g.size = Vec2(a.w - 2 * kAtlasFieldPad, a.h - 2 * kAtlasFieldPad);
    g.uv0 = Vec2(a.atX + kAtlasFieldPad, a.atY + kAtlasFieldPad) / atlasSize;
    g.uv1 = g.uv0 + g.size / atlasSize;
  }
  // Members change only once everything has been read, so an exception above leaves the font as it
  // was.
  atlas_ = std::move(atlas);
  face_ = std::move(face);
}

float Font::Ascent(float size) const {
  return face_ ? face_->ascent * size / kAtlasBakePx : size * 0.8f;
}

float Font::LineHeight(float size) const {
  return face_ ? face_->lineHeight * size / kAtlasBakePx : size * kEasyLine / kEasyPerSize;
}

float Font::FieldReach(float size) const {
  return face_ ? kAtlasFieldPad * size / kAtlasBakePx : std::numeric_limits<float>::max();
}

float Font::FieldShift(float distance, float size) const {
  // Text units become atlas pixels, then field steps, then a fraction of 255: 2 units at size 32
  // are 4 atlas pixels, about 42.7 steps, or 0.167.
  return distance * kAtlasBakePx / size * kAtlasFieldPerPx / 255;
}

namespace {
// Text for the built-in font: printable ASCII only.
std::string EasyText(std::string_view text) {
  std::string out;
  for (char32_t c : DecodeUtf8(text)) out.push_back(c >= 32 && c < 127 ? static_cast<char>(c) : '?');
  return out;
}
}  // namespace

float Font::Width(std::string_view text, float size) const {
  if (!face_) {
    std::string t = EasyText(text);
    return stb_easy_font_width(t.data()) * size / kEasyPerSize;
  }
  float x = 0;
  for (char32_t c : DecodeUtf8(text)) x += face_->Find(c).advance;
  return x * size / kAtlasBakePx;
}

void Font::Line(std::string_view text, Vec2 origin, float size, std::vector<GlyphQuad>& out) const {
  if (!face_) {
    std::string t = EasyText(text);
    std::vector<float> buf(t.size() * 320 + 16);  // up to 20 quads of 16 floats per char
    const int quads =
        stb_easy_font_print(0, 0, t.data(), nullptr, buf.data(), static_cast<int>(buf.size() * sizeof(float)));
    const float k = size / kEasyPerSize;
    const Vec2 top = origin - Vec2(0, Ascent(size));
    for (int q = 0; q < quads; ++q) {
      const float* v = &buf[q * 16];  // four vertices of x, y, z, colour
      // Floats 0 and 1 are the first corner and 8 and 9 the opposite one, two vertices of four
      // floats later. Equal uv corners mark a plain quad with no atlas.
      out.push_back({top + Vec2(v[0], v[1]) * k, top + Vec2(v[8], v[9]) * k, Vec2(0), Vec2(0)});
    }
    return;
  }
  const float k = size / kAtlasBakePx;
  float x = 0;
  for (char32_t c : DecodeUtf8(text)) {
    const Face::Glyph& g = face_->Find(c);
    const Vec2 at = Vec2(x, 0) + g.offset;
    if (g.size.x > 0 && g.size.y > 0) out.push_back({origin + at * k, origin + (at + g.size) * k, g.uv0, g.uv1});
    x += g.advance;
  }
}

}  // namespace cw
