#pragma once
// The sky's geometry: directions from the camera, drawn at the far plane. The dome is coloured per
// vertex, so its rings of elevation lie close together near the horizon, where the gradient bends
// sharply; the patch, a disc of directions about +z, is turned to face the sun and worked out per
// pixel, for the sun's disc and the core of its glow.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace cw {

struct SkyDome {
  std::vector<Vec3> directions;   // unit vectors, the dome's first, then the patch's
  std::vector<uint16_t> indices;  // triangles: the dome's `domeIndices`, then the patch's
  size_t domeIndices = 0;
};

// The patch reaches this far from the sun, in degrees: past it the glow changes slowly enough to
// be drawn from the dome's vertices.
inline constexpr float kSunPatchDegrees = 25;

SkyDome BuildSkyDome();

}  // namespace cw
