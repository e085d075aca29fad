/*
 * Composes, inverts and builds 2D affine maps; Then applies this map first and the outer one
 * second.
 */
#include "engine/ui/ui_element.h"

namespace cw {

UiAffine UiAffine::Then(const UiAffine& outer) const {
  return {outer.x * x.x + outer.y * x.y, outer.x * y.x + outer.y * y.y, outer.Apply(o)};
}

std::optional<UiAffine> UiAffine::Inverse() const {
  const float det = x.x * y.y - y.x * x.y;
  // A map flattened to a line cannot be undone, so callers must handle nullopt.
  if (std::abs(det) < 1e-12f) return std::nullopt;
  UiAffine inv;
  inv.x = Vec2(y.y, -x.y) / det;
  inv.y = Vec2(-y.x, x.x) / det;
  inv.o = -(inv.x * o.x + inv.y * o.y);
  return inv;
}

UiAffine UiAffine::ScaleAbout(Vec2 centre, float s) {
  return {{s, 0}, {0, s}, centre * (1 - s)};
}

}  // namespace cw
