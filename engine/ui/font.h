#pragma once
// The UI font: the game's TrueType font as the build baked it into a texture atlas of distance fields
// (so one quad draws a glyph or its outline at any width up to the field's reach; see font_atlas.h),
// or, when the atlas is missing, a small built-in line font so that text still shows.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace cw {

class Texture;
class World;

// One glyph: a box in text units (y down) and its place in the atlas.
struct GlyphQuad {
  Vec2 p0, p1, uv0, uv1;
};

// The glyph box grown by `by` on each side, its place in the atlas with it.
GlyphQuad Grown(const GlyphQuad& q, float by);

class Font {
 public:
  // The font every Text uses, loaded on first use (from beside the content of `world` when installed).
  static Font& Default(const World& world);
  // Reads the atlas from `folder` instead of the game's own (empty: the game's own, beside the content
  // when installed, else in the build's folder); reloads on next use.
  static void UseAtlasFolder(std::string folder);

  ~Font();
  // True when the atlas is missing and the built-in font draws.
  bool builtIn() const { return !face_; }
  // Width of one line of UTF-8 text at `size` (the font's pixel height in text units).
  float Width(std::string_view text, float size) const;
  float Ascent(float size) const;
  float LineHeight(float size) const;
  // Glyph boxes of one line whose baseline starts at `origin`.
  void Line(std::string_view text, Vec2 origin, float size, std::vector<GlyphQuad>& out) const;
  // How far (text units) the atlas's distance field reaches out of the glyph boxes of `size`: the
  // widest outline plus its soft edge. Unbounded for the built-in font.
  float FieldReach(float size) const;
  // The distance-field shift (Vertex2D::edge) of an edge `distance` text units out of the glyphs.
  float FieldShift(float distance, float size) const;
  // The atlas the glyph quads sample, its alpha a distance field; null for the built-in font
  // (plain colour quads).
  const Texture* texture() const { return atlas_.get(); }

 private:
  struct Face;
  Font() = default;
  // Throws ContentError naming the file and what is wrong with it.
  void LoadAtlas(const std::string& folder);

  std::unique_ptr<Face> face_;
  std::shared_ptr<Texture> atlas_;
};

// Decodes UTF-8 into code points; bad bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace cw
