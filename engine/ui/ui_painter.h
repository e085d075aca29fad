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
  // Triangles from `centre` to each pair of neighbouring rim points (radial fills).
  void FillFan(Vec2 centre, std::span<const Vec2> rim, const UiAffine& xf, Color color, const Texture* texture,
               const UvBox& uv);
  // An axis-aligned quad in own units with explicit texture coordinates (glyphs).
  void Quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const UiAffine& xf, Color color, const Texture* texture);

 private:
  DrawList2D& out_;
};

}  // namespace cw
