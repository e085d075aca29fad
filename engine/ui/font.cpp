#include "engine/ui/font.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/texture.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_easy_font.h>
#include <stb/stb_truetype.h>

namespace cw {
namespace {

constexpr float kBakePx = 80;  // glyphs are baked at this pixel height, then scaled
constexpr int kAtlasW = 1024, kAtlasH = 2048;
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
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".ttf") all.push_back(it->path());
  }
  for (const char* want : kPreferred)
    for (auto& p : all)
      if (p.filename() == want) return p.string();
  std::sort(all.begin(), all.end());
  return all.empty() ? "" : all.front().string();
}

// The built-in font draws with a 12-unit line; scale it to the requested size.
constexpr float kEasyLine = 12, kEasyPerSize = 10;

}  // namespace

struct Font::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float ascent = 0, lineHeight = 0;  // at kBakePx
  std::vector<stbtt_packedchar> chars;
  std::unordered_map<char32_t, int> index;
};

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const unsigned char n = static_cast<unsigned char>(s[i + k]);
      ok = ok && (n >> 6) == 2;
      cp = (cp << 6) | (n & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? len : 1;
  }
  return out;
}

Font::~Font() = default;

Font& Font::Default() {
  auto& slot = DefaultSlot();
  if (!slot) {
    slot.reset(new Font());
    const std::string file = FindFontFile();
    if (file.empty() || !slot->LoadTrueType(file))
      Log("font: no TrueType font found (install fonts-dejavu-core); drawing text with the built-in font");
  }
  return *slot;
}

void Font::SetSearchFolders(std::vector<std::string> folders) {
  Folders() = std::move(folders);
  DefaultSlot().reset();
}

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
  face->lineHeight = (ascent - descent + gap) * scale;

  std::vector<int> codepoints;
  for (int c = 32; c < 127; ++c) codepoints.push_back(c);
  for (int c = 160; c < 256; ++c) codepoints.push_back(c);
  for (char32_t c : kExtra) codepoints.push_back(static_cast<int>(c));
  face->chars.resize(codepoints.size());

  std::vector<unsigned char> alpha(static_cast<size_t>(kAtlasW) * kAtlasH);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, alpha.data(), kAtlasW, kAtlasH, 0, 2, nullptr)) return false;
  stbtt_pack_range range{};
  range.font_size = kBakePx;
  range.array_of_unicode_codepoints = codepoints.data();
  range.num_chars = static_cast<int>(codepoints.size());
  range.chardata_for_range = face->chars.data();
  const bool packed = stbtt_PackFontRanges(&pack, face->data.data(), 0, &range, 1);
  stbtt_PackEnd(&pack);
  if (!packed) return false;
  for (size_t i = 0; i < codepoints.size(); ++i)
    face->index[static_cast<char32_t>(codepoints[i])] = static_cast<int>(i);

  std::vector<uint8_t> rgba(alpha.size() * 4, 255);
  for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
  atlas_ = Texture::FromPixels(kAtlasW, kAtlasH, std::move(rgba), true, false);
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
  const std::u32string cps = DecodeUtf8(text);
  for (size_t i = 0; i < cps.size(); ++i) {
    auto it = face_->index.find(cps[i]);
    if (it == face_->index.end()) it = face_->index.find(U'?');
    x += face_->chars[it->second].xadvance;
  }
  return x * size / kBakePx;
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
      out.push_back({top + Vec2(v[0], v[1]) * k, top + Vec2(v[8], v[9]) * k, Vec2(0), Vec2(0)});
    }
    return;
  }
  const float k = size / kBakePx;
  float x = 0, y = 0;
  for (char32_t c : DecodeUtf8(text)) {
    auto it = face_->index.find(c);
    if (it == face_->index.end()) it = face_->index.find(U'?');
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(face_->chars.data(), kAtlasW, kAtlasH, it->second, &x, &y, &q, 0);
    if (q.x1 > q.x0)
      out.push_back({origin + Vec2(q.x0, q.y0) * k, origin + Vec2(q.x1, q.y1) * k, {q.s0, q.t0}, {q.s1, q.t1}});
  }
}

}  // namespace cw
