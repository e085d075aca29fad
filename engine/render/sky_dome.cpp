#include "engine/render/sky_dome.h"

#include <cmath>

namespace cw {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 48;  // around the dome and the patch
// Elevations of the dome's rings in degrees, bottom to top: within a band the gradient is drawn
// straight, which is within about a level of 255 of the curve.
constexpr float kRings[] = {-90, -45, -22, -10, -4, -1.5f, -0.5f, 0, 0.3f, 1, 2.5f, 5, 9, 15, 24, 36, 52, 70, 90};

float Radians(float degrees) {
  return degrees * kPi / 180;
}

// Adds a ring of directions `angle` (radians) from the pole +y or, for the patch, +z.
void Ring(std::vector<Vec3>& out, float angle, bool aboutZ) {
  for (int i = 0; i < kSegments; ++i) {
    const float a = 2 * kPi * i / kSegments, r = std::sin(angle), h = std::cos(angle);
    out.push_back(aboutZ ? Vec3(r * std::cos(a), r * std::sin(a), h) : Vec3(r * std::cos(a), h, r * std::sin(a)));
  }
}

// Triangles between two rings of kSegments directions starting at `a` and `b`.
void Band(std::vector<uint16_t>& out, size_t a, size_t b) {
  for (int i = 0; i < kSegments; ++i) {
    const int j = (i + 1) % kSegments;
    const auto a0 = static_cast<uint16_t>(a + i), a1 = static_cast<uint16_t>(a + j);
    const auto b0 = static_cast<uint16_t>(b + i), b1 = static_cast<uint16_t>(b + j);
    out.insert(out.end(), {a0, b0, b1, a0, b1, a1});
  }
}

// A pole and the triangles from it to the ring at `ring`.
void Cap(std::vector<uint16_t>& out, size_t pole, size_t ring) {
  for (int i = 0; i < kSegments; ++i)
    out.insert(out.end(), {static_cast<uint16_t>(pole), static_cast<uint16_t>(ring + i),
                           static_cast<uint16_t>(ring + (i + 1) % kSegments)});
}

}  // namespace

SkyDome BuildSkyDome() {
  SkyDome d;
  // The dome: both poles, then the rings between them.
  d.directions.push_back({0, -1, 0});
  d.directions.push_back({0, 1, 0});
  constexpr size_t kInner = std::size(kRings) - 2;
  for (size_t r = 1; r <= kInner; ++r) Ring(d.directions, Radians(90 - kRings[r]), false);
  Cap(d.indices, 0, 2);
  for (size_t r = 0; r + 1 < kInner; ++r) Band(d.indices, 2 + r * kSegments, 2 + (r + 1) * kSegments);
  Cap(d.indices, 1, 2 + (kInner - 1) * kSegments);
  d.domeIndices = d.indices.size();
  // The patch: the sun's direction and a ring about it.
  const size_t centre = d.directions.size();
  d.directions.push_back({0, 0, 1});
  Ring(d.directions, Radians(kSunPatchDegrees), true);
  Cap(d.indices, centre, centre + 1);
  return d;
}

}  // namespace cw
