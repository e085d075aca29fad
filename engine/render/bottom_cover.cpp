#include "engine/render/bottom_cover.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cw {
namespace {

// Keeps the part of a polygon in clip space where `inside` (a distance, positive inside) holds.
template <typename Inside>
std::vector<Vec4> Clip(const std::vector<Vec4>& polygon, Inside inside) {
  std::vector<Vec4> out;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vec4 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    const float da = inside(a), db = inside(b);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex outline of some points, counter-clockwise.
std::vector<Vec2> Hull(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  std::vector<Vec2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  h.resize(k - 1);
  return h;
}

// Where the outline crosses the line across the screen at height `y`: its leftmost and rightmost
// x, or an empty span (left beyond right) when it misses the line.
Vec2 SpanAt(const std::vector<Vec2>& outline, float y) {
  Vec2 span(INFINITY, -INFINITY);
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    if ((a.y - y) * (b.y - y) > 0 || a.y == b.y) continue;
    const float x = a.x + (b.x - a.x) * ((y - a.y) / (b.y - a.y));
    span = {std::min(span.x, x), std::max(span.y, x)};
  }
  return span;
}

}  // namespace

// Whether the outlines between them cover the band of the screen from `y0` up to `y1` from edge
// to edge. Each is convex, so it covers the band where it covers both of its edges.
bool BottomCover::CoverBand(float y0, float y1, std::vector<Vec2>& spans) const {
  spans.clear();
  for (const Shape& s : shapes_) {
    if (s.low > y0 || s.high < y1) continue;
    const Vec2 a = SpanAt(s.outline, y0), b = SpanAt(s.outline, y1);
    const Vec2 both(std::max(a.x, b.x), std::min(a.y, b.y));
    if (both.x < both.y) spans.push_back(both);
  }
  std::sort(spans.begin(), spans.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  float reached = -1;
  for (Vec2 s : spans) {
    if (s.x > reached) return false;
    reached = std::max(reached, s.y);
    if (reached >= 1) return true;
  }
  return false;
}

void BottomCover::AddPlane(const Mat4& model) {
  // The plane's corners in the order of its triangles' winding.
  const Mat4 m = viewProj_ * model;
  std::vector<Vec4> clip;
  for (Vec2 c : {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(0.5f, 0.5f), Vec2(-0.5f, 0.5f)})
    clip.push_back(m * Vec4(c.x, 0, c.y, 1));
  clip = Clip(clip, [](Vec4 p) { return p.w + p.z; });  // the near plane
  clip = Clip(clip, [](Vec4 p) { return p.w - p.z; });  // the far plane
  if (clip.size() < 3) return;
  std::vector<Vec2> outline;
  for (const Vec4& p : clip) outline.emplace_back(p.x / p.w, p.y / p.w);
  // Counter-clockwise on the screen is the face that is drawn; the back is culled.
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) area += Cross(Vec2(0), outline[i], outline[(i + 1) % outline.size()]);
  if (area > 0) Add(std::move(outline));
}

void BottomCover::AddBox(const Mat4& model) {
  // Mirrored, its outer faces would be the ones culled.
  if (glm::determinant(glm::mat3(model)) <= 0) return;
  const Mat4 m = viewProj_ * model;
  std::vector<Vec2> corners;
  for (int i = 0; i < 8; ++i) {
    const Vec4 p = m * Vec4(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f, 1);
    // Wholly beyond the near plane, the camera is outside it and sees its outer faces.
    if (p.w + p.z <= 0 || p.w - p.z <= 0) return;
    corners.emplace_back(p.x / p.w, p.y / p.w);
  }
  Add(Hull(std::move(corners)));
}

void BottomCover::Add(std::vector<Vec2> outline) {
  Shape s{std::move(outline), INFINITY, -INFINITY};
  for (Vec2 p : s.outline) s.low = std::min(s.low, p.y), s.high = std::max(s.high, p.y);
  shapes_.push_back(std::move(s));
}

int BottomCover::Rows() const {
  const float pixel = 2.0f / static_cast<float>(std::max(rows_, 1));
  std::vector<Vec2> spans;
  auto covers = [&](int from, int to) {
    return CoverBand(-1 + pixel * static_cast<float>(from - 1), -1 + pixel * static_cast<float>(to + 1), spans);
  };
  // In bands of a few rows, so that a view full of shapes costs little to test; then row by row.
  constexpr int kBand = 8;
  int covered = 0;
  while (covered < rows_ && covers(covered, std::min(covered + kBand, rows_)))
    covered = std::min(covered + kBand, rows_);
  while (covered < rows_ && covers(covered, covered + 1)) ++covered;
  return covered;
}

}  // namespace cw
