#pragma once
// The font atlas, baked at build time from the game's TrueType font (app/bake_font.cpp) and read by
// the game: a picture of every glyph's distance field (atlas.png: white, the field in alpha) and the
// glyphs' metrics (atlas.json).
#include <string>
#include <vector>

namespace cw {

constexpr char kAtlasPicture[] = "atlas.png";
constexpr char kAtlasMetrics[] = "atlas.json";

// Glyphs are baked at this pixel height, then scaled.
constexpr float kAtlasBakePx = 64;
// Atlas pixels of distance field around each glyph: outlines up to an eighth of the font size
// and their soft edge. The field steps 128/kAtlasFieldPad (of 255) per atlas pixel, 128 on the outline.
constexpr int kAtlasFieldPad = 12;
constexpr float kAtlasFieldPerPx = 128.0f / kAtlasFieldPad;

// One glyph in atlas pixels (at kAtlasBakePx, y down).
struct AtlasGlyph {
  char32_t codepoint = 0;
  float advance = 0;
  int x0 = 0, y0 = 0;    // the field's corner from the pen, its pad included
  int w = 0, h = 0;      // the field's size; 0 by 0 for a glyph with nothing to draw (a space)
  int atX = 0, atY = 0;  // the field's corner in the picture
};

struct AtlasMetrics {
  float ascent = 0, lineHeight = 0;  // at kAtlasBakePx
  std::vector<AtlasGlyph> glyphs;
};

// atlas.json: {"ascent": A, "lineHeight": L, "glyphs": [[codepoint, advance, x0, y0, w, h, atX, atY], ...]}.
std::string MetricsJson(const AtlasMetrics& metrics);
// Reads atlas.json's text for a picture of `width` x `height`; throws ContentError saying what is
// wrong. Every field lies inside the picture, and '?' (drawn for the characters the atlas lacks) is there.
AtlasMetrics ParseMetrics(const std::string& text, int width, int height);

}  // namespace cw
