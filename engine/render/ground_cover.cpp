#include "engine/render/ground_cover.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// Where the polygon's outline crosses the vertical line x = `x`: its lowest and highest y, or an
// empty span (low above high) when it misses the line.
Vec2 SpanAt(const std::vector<Vec2>& polygon, float x) {
  Vec2 span(INFINITY, -INFINITY);
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    if ((a.x - x) * (b.x - x) > 0 || a.x == b.x) continue;
    const float y = a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
    span = {std::min(span.x, y), std::max(span.y, y)};
  }
  return span;
}

}  // namespace

int GroundRowsFromBottom(const Mat4& viewProj, const Mat4& model, int height) {
  // The plane's corners in the order of its triangles' winding.
  std::vector<Vec4> clip;
  for (Vec2 c : {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(0.5f, 0.5f), Vec2(-0.5f, 0.5f)})
    clip.push_back(viewProj * model * Vec4(c.x, 0, c.y, 1));
  clip = Clip(clip, [](Vec4 p) { return p.w + p.z; });  // the near plane
  clip = Clip(clip, [](Vec4 p) { return p.w - p.z; });  // the far plane
  if (clip.size() < 3) return 0;
  std::vector<Vec2> ndc;
  for (const Vec4& p : clip) ndc.emplace_back(p.x / p.w, p.y / p.w);
  // Counter-clockwise on the screen is the face that is drawn; the back is culled.
  float area = 0;
  for (size_t i = 0; i < ndc.size(); ++i) {
    const Vec2 a = ndc[i], b = ndc[(i + 1) % ndc.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area <= 0) return 0;
  // Convex, so a row is covered from edge to edge where it is covered at both edges.
  const Vec2 left = SpanAt(ndc, -1), right = SpanAt(ndc, 1);
  if (std::max(left.x, right.x) > -1) return 0;
  const float top = std::min(left.y, right.y);
  return std::clamp(static_cast<int>(std::floor((top + 1) * 0.5f * height)) - 1, 0, height);
}

}  // namespace cw
