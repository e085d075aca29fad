/*
 * Finds a TrueType file, bakes a fixed set of code points at one size into a single distance-field
 * atlas, and answers width and quad requests by scaling those baked metrics. The default font is
 * created on first use and lives until the search folders are replaced. While no face is loaded,
 * the measuring and drawing methods switch to stb_easy_font instead, so callers need no special
 * case beyond the null texture.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <numeric>
#include <thread>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/texture.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_easy_font.h>
#include <stb/stb_truetype.h>

namespace cw {
namespace {

constexpr float kBakePx = 64;  // glyphs are baked at this pixel height, then scaled
// Atlas pixels of distance field around each glyph: outlines up to an eighth of the font size
// and their soft edge. The field steps 128/kFieldPad (of 255) per atlas pixel, 128 on the outline.
constexpr int kFieldPad = 12;
// With a pad of 12 this is about 10.67 levels per pixel: 6 pixels outside the outline reads 128 -
// 64 = 64, and 12 pixels outside reads 0.
constexpr float kFieldPerPx = 128.0f / kFieldPad;
constexpr int kAtlasW = 1024;
// U+FFFD belongs here because DecodeUtf8 emits it for bad bytes; without it they would show as
// '?'.
constexpr char32_t kExtra[] = {0x2019, 0x2018, 0x201C, 0x201D, 0x2026, 0x2022, 0x2013, 0x2014, 0xFFFD};

// Preferred files first: a bold, round sans reads best for children.
const char* const kPreferred[] = {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf", "LiberationSans-Bold.ttf",
                                  "FreeSansBold.ttf", "NotoSans-Bold.ttf"};

std::vector<std::string> DefaultFolders() {
  std::vector<std::string> f{"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts", "/usr/local/share/fonts"};
  if (const char* home = std::getenv("HOME")) f.push_back(std::string(home) + "/.local/share/fonts");
  return f;
}

std::vector<std::string>& Folders() {
  static std::vector<std::string> folders = DefaultFolders();
  return folders;
}

std::unique_ptr<Font>& DefaultSlot() {
  static std::unique_ptr<Font> font;
  return font;
}

std::string FindFontFile() {
  namespace fs = std::filesystem;
  std::vector<fs::path> all;
  for (const std::string& folder : Folders()) {
    // The error code keeps a missing or unreadable folder from throwing; the walk of that folder
    // just ends and the next one is tried.
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".ttf") all.push_back(it->path());
  }
  // Names are the outer loop, so a better-ranked font wins even when it sits in a later folder.
  for (const char* want : kPreferred)
    for (auto& p : all)
      if (p.filename() == want) return p.string();
  // Directory order is unspecified; sorting makes the fallback pick the same file on every run.
  std::sort(all.begin(), all.end());
  return all.empty() ? "" : all.front().string();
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
  // The font info keeps pointers into these bytes, so they must stay unchanged for as long as it
  // is used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float ascent = 0, lineHeight = 0;  // at kBakePx, as are the glyphs
  std::vector<Glyph> glyphs;
  std::unordered_map<char32_t, int> index;
  // The glyph for a code point; '?' for those the atlas lacks.
  const Glyph& Find(char32_t c) const {
    auto it = index.find(c);
    // '?' lies in the ASCII range that is baked for every face, so this second lookup finds an
    // entry.
    if (it == index.end()) it = index.find(U'?');
    return glyphs[it->second];
  }
};

GlyphQuad Grown(const GlyphQuad& q, float by) {
  // Texture distance per text unit: a box 32 units wide over 64 of 1024 atlas pixels, grown by 4,
  // takes in 8 more pixels on each side. Growing past FieldReach would sample neighbouring glyphs.
  // The floor avoids dividing by zero for an empty box.
  const Vec2 uvPerUnit = (q.uv1 - q.uv0) / glm::max(q.p1 - q.p0, Vec2(1e-6f));
  return {q.p0 - by, q.p1 + by, q.uv0 - uvPerUnit * by, q.uv1 + uvPerUnit * by};
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
    // invalid lead.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For E2 80 99 it leaves 2, then the loop makes
    // 0x80 and finally 0x2019.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const unsigned char n = static_cast<unsigned char>(s[i + k]);
      ok = ok && (n >> 6) == 2;
      cp = (cp << 6) | (n & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a broken sequence only the lead byte is skipped, so a valid character right behind it
    // still decodes.
    i += ok ? len : 1;
  }
  return out;
}

// Defined here because destroying the unique_ptr needs the complete Face type.
Font::~Font() = default;

Font& Font::Default() {
  auto& slot = DefaultSlot();
  if (!slot) {
    // The slot is filled before loading, so a failed search leaves a usable built-in font and is
    // not repeated on each call.
    slot.reset(new Font());
    const std::string file = FindFontFile();
    if (file.empty() || !slot->LoadTrueType(file))
      Log("font: no TrueType font found (install fonts-dejavu-core); drawing text with the built-in font");
  }
  return *slot;
}

void Font::SetSearchFolders(std::vector<std::string> folders) {
  Folders() = std::move(folders);
  // This destroys the current font, so references taken from Default() earlier must not be used
  // afterwards.
  DefaultSlot().reset();
}

// Works on a local face and assigns the members only at the end, so a failure leaves the font as
// it was.
bool Font::LoadTrueType(const std::string& file) {
  auto face = std::make_unique<Face>();
  std::ifstream in(file, std::ios::binary);
  face->data.assign(std::istreambuf_iterator<char>(in), {});
  if (face->data.empty() ||
      !stbtt_InitFont(&face->info, face->data.data(), stbtt_GetFontOffsetForIndex(face->data.data(), 0)))
    return false;
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&face->info, kBakePx);
  face->ascent = ascent * scale;
  // Descent is negative below the baseline, so subtracting it adds its depth.
  face->lineHeight = (ascent - descent + gap) * scale;

  std::vector<int> codepoints;
  for (int c = 32; c < 127; ++c) codepoints.push_back(c);
  for (int c = 160; c < 256; ++c) codepoints.push_back(c);
  for (char32_t c : kExtra) codepoints.push_back(static_cast<int>(c));

  // Each glyph's distance field, then packed in shelves, tallest first, a pixel apart.
  struct Field {
    unsigned char* px = nullptr;
    int w = 0, h = 0, x0 = 0, y0 = 0, atX = 0, atY = 0;
  };
  // Sized up front to 95 + 96 + 9 = 200 entries, so the threads write into slots that do not move.
  std::vector<Field> fields(codepoints.size());
  face->glyphs.resize(codepoints.size());
  for (size_t i = 0; i < codepoints.size(); ++i) {
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&face->info, codepoints[i], &advance, &bearing);
    face->glyphs[i].advance = advance * scale;
    face->index[static_cast<char32_t>(codepoints[i])] = static_cast<int>(i);
  }
  // The fields take most of the loading time: shared among the cores.
  const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
  std::vector<std::thread> threads;
  for (size_t w = 0; w < workers; ++w)
    threads.emplace_back([&, w] {
      // Worker w takes every workers-th index, so no two threads share a slot and no lock is
      // needed: with 8 workers, index 10 belongs to worker 2.
      for (size_t i = w; i < codepoints.size(); i += workers) {
        Field& f = fields[i];
        f.px = stbtt_GetCodepointSDF(&face->info, scale, codepoints[i], kFieldPad, 128, kFieldPerPx, &f.w, &f.h, &f.x0,
                                     &f.y0);
      }
    });
  // The threads hold references to locals and fill the fields read below, so all must finish
  // first.
  for (std::thread& t : threads) t.join();
  std::vector<size_t> order(fields.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return fields[a].h > fields[b].h; });
  int x = 0, y = 0, shelf = 0;
  for (size_t i : order) {
    Field& f = fields[i];
    // Code points without an outline, such as the space, have no bitmap but keep the advance
    // stored above.
    if (!f.px) continue;
    if (x + f.w > kAtlasW) {
      x = 0;
      y += shelf + 1;
      shelf = 0;
    }
    f.atX = x;
    f.atY = y;
    x += f.w + 1;
    shelf = std::max(shelf, f.h);
  }
  // Doubles until the last shelf fits: 300 used rows give a height of 512.
  int atlasH = 64;
  while (atlasH < y + shelf) atlasH *= 2;

  std::vector<uint8_t> rgba(static_cast<size_t>(kAtlasW) * atlasH * 4, 255);
  // Zero alpha means far outside, so unused atlas pixels draw nothing.
  for (size_t p = 0; p < rgba.size(); p += 4) rgba[p + 3] = 0;
  const Vec2 atlasSize(kAtlasW, atlasH);
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    if (!f.px) continue;
    for (int row = 0; row < f.h; ++row)
      for (int col = 0; col < f.w; ++col)
        rgba[(static_cast<size_t>(f.atY + row) * kAtlasW + f.atX + col) * 4 + 3] = f.px[row * f.w + col];
    stbtt_FreeSDF(f.px, nullptr);
    Face::Glyph& g = face->glyphs[i];
    // The bitmap includes the pad on every side; removing it leaves the glyph's own box, so a 60
    // pixel wide field gives a 36 pixel wide glyph. Grown adds the margin back when an outline
    // needs it.
    g.offset = Vec2(f.x0 + kFieldPad, f.y0 + kFieldPad);
    g.size = Vec2(f.w - 2 * kFieldPad, f.h - 2 * kFieldPad);
    g.uv0 = Vec2(f.atX + kFieldPad, f.atY + kFieldPad) / atlasSize;
    g.uv1 = g.uv0 + g.size / atlasSize;
  }
  atlas_ = Texture::FromPixels(kAtlasW, atlasH, std::move(rgba), true, false);
  face_ = std::move(face);
  file_ = file;
  return true;
}

float Font::Ascent(float size) const {
  return face_ ? face_->ascent * size / kBakePx : size * 0.8f;
}

float Font::LineHeight(float size) const {
  return face_ ? face_->lineHeight * size / kBakePx : size * kEasyLine / kEasyPerSize;
}

float Font::FieldReach(float size) const {
  // At size 32 the 12 pixel pad reaches 12 * 32 / 64 = 6 text units.
  return face_ ? kFieldPad * size / kBakePx : std::numeric_limits<float>::max();
}

float Font::FieldShift(float distance, float size) const {
  // Text units become atlas pixels, then field levels, then a 0..1 alpha: 6 units at size 32 is 12
  // pixels, 128 levels, about 0.5.
  return distance * kBakePx / size * kFieldPerPx / 255;
}

namespace {
// Text for the built-in font: printable ASCII only.
std::string EasyText(std::string_view text) {
  std::string out;
  // One '?' stands for a whole code point, not for each of its bytes.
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
  return x * size / kBakePx;
}

void Font::Line(std::string_view text, Vec2 origin, float size, std::vector<GlyphQuad>& out) const {
  if (!face_) {
    std::string t = EasyText(text);
    std::vector<float> buf(t.size() * 320 + 16);  // up to 20 quads of 16 floats per char
    const int quads =
        stb_easy_font_print(0, 0, t.data(), nullptr, buf.data(), static_cast<int>(buf.size() * sizeof(float)));
    const float k = size / kEasyPerSize;
    // The built-in font measures down from the top of the line, while callers pass the baseline.
    const Vec2 top = origin - Vec2(0, Ascent(size));
    for (int q = 0; q < quads; ++q) {
      const float* v = &buf[q * 16];  // four vertices of x, y, z, colour
      // Floats 0 and 8 start the first and third vertices, which are opposite corners of the quad.
      out.push_back({top + Vec2(v[0], v[1]) * k, top + Vec2(v[8], v[9]) * k, Vec2(0), Vec2(0)});
    }
    return;
  }
  const float k = size / kBakePx;
  float x = 0;
  for (char32_t c : DecodeUtf8(text)) {
    const Face::Glyph& g = face_->Find(c);
    const Vec2 at = Vec2(x, 0) + g.offset;
    // Spaces add no quad, but the pen still moves on below.
    if (g.size.x > 0 && g.size.y > 0) out.push_back({origin + at * k, origin + (at + g.size) * k, g.uv0, g.uv1});
    x += g.advance;
  }
}

}  // namespace cw
