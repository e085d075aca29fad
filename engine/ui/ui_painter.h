#pragma once
// Turns UI shapes (own units) into screen-space triangles for the renderer's 2D overlay.
#include <span>

#include "engine/core/math.h"
#include "engine/ui/ui_element.h"

namespace cw {

class DrawList2D;
class Texture;

// Texture coordinates spread over a box in own units: (0, 0) at its top-left, (1, 1) bottom-right.
struct UvBox {
  Vec2 min{0}, size{1};
  Vec2 At(Vec2 p) const { return (p - min) / glm::max(size, Vec2(1e-6f)); }
};

class UiPainter {
 public:
  explicit UiPainter(DrawList2D& out) : out_(out) {}

  // A convex polygon with a one-pixel soft edge, so curves do not look jagged.
  void FillConvex(std::span<const Vec2> poly, const UiAffine& xf, Color color, const Texture* texture, const UvBox& uv);
  // A box with corners rounded by `radius` (own units) and a one-pixel soft edge, as two triangles
  // whose pixels work out their own cover.
  void Box(Vec2 min, Vec2 size, float radius, const UiAffine& xf, Color color, const Texture* texture, const UvBox& uv);
  // Triangles from `centre` to each pair of neighbouring rim points (radial fills).
  void FillFan(Vec2 centre, std::span<const Vec2> rim, const UiAffine& xf, Color color, const Texture* texture,
               const UvBox& uv);
  // A glyph's axis-aligned box in own units, sampling its atlas box uv0..uv1. The atlas's alpha is a
  // distance field; `edge` moves the shape's edge out by that many field units (outlines). A null
  // atlas draws a plain quad.
  void Glyph(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const UiAffine& xf, Color color, const Texture* atlas, float edge);

 private:
  DrawList2D& out_;
};

}  // namespace cw
