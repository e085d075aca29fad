/*
 * Builds, cuts and measures outlines as point lists. Angles run clockwise from straight up, and
 * AngleFromUp and Direction convert both ways, so RadialRim can order corners by angle between two
 * ray exits. The cutting functions rely on convex input.
 */
#include "engine/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cw {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// Clockwise angle on screen from straight up (y down), in [0, 2pi).
float AngleFromUp(Vec2 d) {
  const float a = std::atan2(d.x, -d.y);
  return a < 0 ? a + kTurn : a;
}

Vec2 Direction(float angle) {
  return {std::sin(angle), -std::cos(angle)};
}

// Where the ray from `c` along `dir` leaves the convex polygon.
Vec2 RayExit(std::span<const Vec2> poly, Vec2 c, Vec2 dir) {
  // The largest t wins, so edges behind the start, with negative t, are ignored. If nothing is
  // hit, the result is `c` itself.
  float best = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const Vec2 e = b - a;
    const float den = dir.x * e.y - dir.y * e.x;
    if (std::abs(den) < 1e-12f) continue;
    const Vec2 w = a - c;
    const float t = (w.x * e.y - w.y * e.x) / den;
    const float u = (w.x * dir.y - w.y * dir.x) / den;
    // u is the place along the edge from 0 to 1; the small margin keeps a ray through a corner
    // from slipping between two edges.
    if (t > best && u >= -1e-5f && u <= 1 + 1e-5f) best = t;
  }
  return c + dir * best;
}

}  // namespace

std::vector<Vec2> RoundedRectOutline(Vec2 min, Vec2 size, float radius, int cornerSegments) {
  const Vec2 max = min + size;
  // A 10 by 4 box asked for radius 5 gets 2, so opposite arcs meet but never cross.
  radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
  if (radius <= 0 || cornerSegments < 1) return {min, {max.x, min.y}, max, {min.x, max.y}};
  std::vector<Vec2> out;
  // Corner centres clockwise from the top-left, each arc starting where the previous edge ends.
  const Vec2 centres[4] = {
      min + radius, {max.x - radius, min.y + radius}, max - radius, {min.x + radius, max.y - radius}};
  for (int c = 0; c < 4; ++c) {
    const float start = kTurn * (0.75f + 0.25f * c);  // left, up, right, down as angles from up
    for (int s = 0; s <= cornerSegments; ++s)
      out.push_back(centres[c] + Direction(start + kTurn * 0.25f * s / cornerSegments) * radius);
  }
  return out;
}

std::vector<Vec2> ClipRight(std::span<const Vec2> convex, float xMax) {
  std::vector<Vec2> out;
  for (size_t i = 0; i < convex.size(); ++i) {
    const Vec2 a = convex[i], b = convex[(i + 1) % convex.size()];
    const bool ina = a.x <= xMax, inb = b.x <= xMax;
    if (ina) out.push_back(a);
    // The ends lie on different sides of xMax, so b.x - a.x is not zero here.
    if (ina != inb) out.push_back(a + (b - a) * ((xMax - a.x) / (b.x - a.x)));
  }
  return out;
}

std::vector<Vec2> RadialRim(std::span<const Vec2> convex, Vec2 centre, float fill) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  if (fill <= 0 || convex.size() < 3) return {};
  const float end = fill * kTurn;
  std::vector<std::pair<float, Vec2>> inside;
  for (Vec2 p : convex) {
    const float a = AngleFromUp(p - centre);
    // Corners exactly on the start or end ray are left out, since RayExit adds those two points
    // itself.
    if (a > 0 && a < end) inside.push_back({a, p});
  }
  std::sort(inside.begin(), inside.end(), [](auto& l, auto& r) { return l.first < r.first; });
  std::vector<Vec2> rim{RayExit(convex, centre, Direction(0))};
  for (auto& [a, p] : inside) rim.push_back(p);
  rim.push_back(RayExit(convex, centre, Direction(end)));
  return rim;
}

float PolygonArea(std::span<const Vec2> poly) {
  float twice = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) * 0.5f;
}

}  // namespace cw
