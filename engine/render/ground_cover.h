#pragma once
// How much of the view a ground (a plane mesh, drawn opaque) covers for certain: the sky is drawn
// only above it, as every pixel below would be hidden by the ground anyway.
#include "engine/core/math.h"

namespace cw {

// The rows of a view of `height` rows, counted from its bottom, that the plane mesh placed by `model`
// covers from edge to edge under `viewProj`: clipped to the near and far planes, facing the camera,
// with a row to spare for rounding. 0 when it covers no whole row at the bottom.
int GroundRowsFromBottom(const Mat4& viewProj, const Mat4& model, int height);

}  // namespace cw
