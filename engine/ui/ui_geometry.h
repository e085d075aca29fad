#pragma once
// Shapes for UI drawing, as point lists in an element's own units (y down).
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace cw {

// Outline of a rounded rectangle, clockwise on screen from the top-left; radius 0 gives the corners.
std::vector<Vec2> RoundedRectOutline(Vec2 min, Vec2 size, float radius, int cornerSegments);
// The part of a convex polygon with x <= xMax (a horizontal fill from the left).
std::vector<Vec2> ClipRight(std::span<const Vec2> convex, float xMax);
// The rim of a radial fill: from straight up around `centre`, clockwise on screen, over `fill` (0..1)
// of the full turn, following the polygon's edge. Fan it from the centre to draw it.
std::vector<Vec2> RadialRim(std::span<const Vec2> convex, Vec2 centre, float fill);
// Area of a polygon (absolute), for checks.
float PolygonArea(std::span<const Vec2> poly);

}  // namespace cw
