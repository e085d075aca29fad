// Bakes the game's font atlas at build time (see engine/ui/font_atlas.h):
//   castlewright-bake-font FONT.ttf FOLDER   writes FOLDER/atlas.png and FOLDER/atlas.json
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/read_file.h"
#include "engine/ui/font_atlas.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace cw {
namespace {

// The width never changes; only the height grows to fit. Bake also uses it as the row length when
// it finds a pixel, and Run as the PNG's row length, two bytes a pixel.
constexpr int kAtlasW = 1024;
// Typographic quotes, ellipsis, bullet, dashes and the replacement character, which lie outside
// the two ranges Bake adds. A code point already in those ranges would be baked twice.
constexpr char32_t kExtra[] = {0x2019, 0x2018, 0x201C, 0x201D, 0x2026, 0x2022, 0x2013, 0x2014, 0xFFFD};

struct Atlas {
  AtlasMetrics metrics;
  int height = 0;
  std::vector<unsigned char> greyAlpha;  // two bytes a pixel: white, then the field
};

// Every glyph's distance field, packed in shelves, tallest first, a pixel apart.
Atlas Bake(const stbtt_fontinfo& font) {
  Atlas atlas;
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&font, kAtlasBakePx);
  atlas.metrics.ascent = ascent * scale;
  // stb_truetype gives descent as a negative number below the baseline, so subtracting it adds to
  // the height.
  atlas.metrics.lineHeight = (ascent - descent + gap) * scale;

  std::vector<char32_t> codepoints;
  for (char32_t c = 32; c < 127; ++c) codepoints.push_back(c);
  // 127 to 159 are control characters with nothing to draw, hence the jump from 127 to 160.
  for (char32_t c = 160; c < 256; ++c) codepoints.push_back(c);
  codepoints.insert(codepoints.end(), std::begin(kExtra), std::end(kExtra));

  std::vector<AtlasGlyph>& glyphs = atlas.metrics.glyphs;
  // Runs parallel to glyphs: fields[i] is the picture of glyphs[i], so neither may be reordered
  // alone.
  std::vector<unsigned char*> fields(codepoints.size());
  for (size_t i = 0; i < codepoints.size(); ++i) {
    const int c = static_cast<int>(codepoints[i]);
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&font, c, &advance, &bearing);
    AtlasGlyph& g = glyphs.emplace_back();
    g.codepoint = codepoints[i];
    g.advance = advance * scale;
    // A field value of 128 marks the outline's edge. The size and offsets written here include the
    // padding round the shape.
    fields[i] = stbtt_GetCodepointSDF(&font, scale, c, kAtlasFieldPad, 128, kAtlasFieldPerPx, &g.w, &g.h, &g.x0, &g.y0);
    // A character without an outline, such as the space, has no field. It stays in the list at
    // zero size so that its advance still reaches the metrics.
    if (!fields[i]) g.w = g.h = g.x0 = g.y0 = 0;
  }
  // Sorts indices, not glyphs, which keeps glyphs in step with fields.
  std::vector<size_t> order(glyphs.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return glyphs[a].h > glyphs[b].h; });
  int x = 0, y = 0, shelf = 0;
  for (size_t i : order) {
    AtlasGlyph& g = glyphs[i];
    if (!fields[i]) continue;
    // With x at 1000, a glyph 24 wide ends exactly at 1024 and stays; one 25 wide starts a new
    // shelf. After a shelf 40 high at y 0, the next begins at 41.
    if (x + g.w > kAtlasW) {
      x = 0;
      y += shelf + 1;
      shelf = 0;
    }
    g.atX = x;
    g.atY = y;
    x += g.w + 1;
    shelf = std::max(shelf, g.h);
  }
  // Doubles from 64 until the last shelf fits: 300 used rows give a height of 512.
  atlas.height = 64;
  while (atlas.height < y + shelf) atlas.height *= 2;

  atlas.greyAlpha.assign(static_cast<size_t>(kAtlasW) * atlas.height * 2, 0);
  for (size_t p = 0; p < atlas.greyAlpha.size(); p += 2) atlas.greyAlpha[p] = 255;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const AtlasGlyph& g = glyphs[i];
    if (!fields[i]) continue;
    for (int row = 0; row < g.h; ++row)
      for (int col = 0; col < g.w; ++col)
        atlas.greyAlpha[(static_cast<size_t>(g.atY + row) * kAtlasW + g.atX + col) * 2 + 1] =
            fields[i][row * g.w + col];
    stbtt_FreeSDF(fields[i], nullptr);
  }
  return atlas;
}

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: castlewright-bake-font FONT.ttf FOLDER\n");
    return 2;
  }
  const std::string fontFile = argv[1];
  const std::filesystem::path folder = argv[2];
  // Must outlive font, which keeps pointers into these bytes instead of a copy.
  const std::string file = ReadFile(fontFile).value_or("");
  const auto* data = reinterpret_cast<const unsigned char*>(file.data());
  stbtt_fontinfo font{};
  const int offset = file.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&font, data, offset)) {
    std::fprintf(stderr, "castlewright-bake-font: %s is not a TrueType font\n", fontFile.c_str());
    return 1;
  }
  const Atlas atlas = Bake(font);

  std::error_code ec;
  // The error code is not looked at, since a folder that could not be made shows up as a failed
  // write below.
  std::filesystem::create_directories(folder, ec);
  const std::string picture = (folder / kAtlasPicture).string(), metrics = (folder / kAtlasMetrics).string();
  std::ofstream out(metrics, std::ios::binary);
  out << MetricsJson(atlas.metrics);
  // Closing flushes the last bytes, so the check of the stream below sees a failure there too.
  out.close();
  if (!out || !stbi_write_png(picture.c_str(), kAtlasW, atlas.height, 2, atlas.greyAlpha.data(), kAtlasW * 2)) {
    std::fprintf(stderr, "castlewright-bake-font: cannot write %s and %s\n", picture.c_str(), metrics.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace cw

int main(int argc, char** argv) {
  return cw::Run(argc, argv);
}
