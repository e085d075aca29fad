#include "engine/ui/ui_painter.h"

#include <array>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/draw2d.h"
#include "engine/render/texture.h"

namespace cw {
namespace {

constexpr float kFeatherPx = 1.0f;
// An opaque box whose plain inside has at least this many pixels draws it on its own, without
// blending.
constexpr float kOwnInteriorPx = 10000;
// Corners rounded by at least this many pixels are cut off the quad a box is drawn as; smaller ones
// are not worth the extra triangles.
constexpr float kCutCornersPx = 40;

// A cell of the grid an opaque box is cut into, between its grid lines x0..x1 and y0..y1 (each
// way: the soft edge's outside, the box's edge, where the rounding of its corners ends, and so
// back out). The corners and a strip along each side work out the soft edge; the cross inside is
// one colour.
struct GridCell {
  int x0, x1, y0, y1;
};
constexpr GridCell kEdgeCells[] = {{0, 2, 0, 2}, {3, 5, 0, 2}, {3, 5, 3, 5}, {0, 2, 3, 5},
                                   {2, 3, 0, 1}, {2, 3, 4, 5}, {0, 1, 2, 3}, {4, 5, 2, 3}};
constexpr GridCell kCrossCells[] = {{1, 4, 2, 3}, {2, 3, 1, 2}, {2, 3, 3, 4}};

// The corners of an upright box, clockwise on screen from the top-left.
std::array<Vec2, 4> Corners(Vec2 lo, Vec2 hi) {
  return {lo, Vec2(hi.x, lo.y), hi, Vec2(lo.x, hi.y)};
}

// Two triangles over four corners in order round a quad.
std::array<Vertex2D, 6> Quad(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const Vertex2D& d) {
  return {a, b, c, a, c, d};
}

// Where in own units a picture spread by `uv` can show anything: its visible texels, grown by how
// far filtering and mip levels reach from them at `scale` pixels per own unit (about four texels a
// pixel spans). None when that reaches past the edge of a picture that repeats, where filtering
// wraps round, or when nothing is visible.
std::optional<std::pair<Vec2, Vec2>> Shown(const Texture& picture, const UvBox& uv, Vec2 scale) {
  const Texture::Texels v = picture.Visible();
  if (v.x1 <= v.x0) return std::nullopt;
  const Vec2 texels(picture.width(), picture.height());
  const Vec2 perPixel = texels / glm::max(uv.size * scale, Vec2(1e-6f));
  const Vec2 reach = 4.0f * glm::max(perPixel, Vec2(1)) + 1.0f;
  const Vec2 lo = (Vec2(v.x0, v.y0) - reach) / texels, hi = (Vec2(v.x1, v.y1) + reach) / texels;
  if (picture.repeat() && (glm::any(glm::lessThan(lo, Vec2(0))) || glm::any(glm::greaterThan(hi, Vec2(1)))))
    return std::nullopt;
  return std::pair{uv.min + lo * uv.size, uv.min + hi * uv.size};
}

Vec2 Perp(Vec2 v) {
  return {v.y, -v.x};
}

}  // namespace

void UiPainter::FillConvex(std::span<const Vec2> poly, const UiAffine& xf, Color color, const Texture* texture,
                           const UvBox& uv) {
  const size_t n = poly.size();
  if (n < 3 || color.a <= 0) return;
  std::vector<Vec2> px(n);
  for (size_t i = 0; i < n; ++i) px[i] = xf.Apply(poly[i]);
  float twiceArea = 0;
  for (size_t i = 0; i < n; ++i) twiceArea += px[i].x * px[(i + 1) % n].y - px[(i + 1) % n].x * px[i].y;
  if (std::abs(twiceArea) < 1e-6f) return;
  const float outward = twiceArea > 0 ? 1.0f : -1.0f;

  // Outward edge normals, then a mitred ring one pixel outside, fading to transparent.
  std::vector<Vec2> normal(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 e = px[(i + 1) % n] - px[i];
    const float len = glm::length(e);
    normal[i] = len > 1e-6f ? Perp(e) / len * outward : Vec2(0);
  }
  std::vector<Vertex2D> tris;
  tris.reserve(n * 9);
  Color clear = color;
  clear.a = 0;
  auto vertex = [&](size_t i, Vec2 offset, Color c) { return Vertex2D{px[i] + offset, uv.At(poly[i]), c}; };
  std::vector<Vec2> ring(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = normal[(i + n - 1) % n], b = normal[i];
    const float d = 1 + glm::dot(a, b);
    ring[i] = d > 0.2f ? (a + b) / d * kFeatherPx : b * kFeatherPx;
  }
  // The inside: a triangle across the middle, then each arc between its corners split in half again
  // and again. Fat triangles inside and small ones along the rim cost a rasteriser far less than a
  // fan of slivers from one corner, which crosses the same screen tiles many times over.
  auto split = [&](auto& self, size_t a, size_t b) -> void {
    if (b - a < 2) return;
    const size_t m = (a + b) / 2;
    tris.insert(tris.end(), {vertex(a, Vec2(0), color), vertex(m, Vec2(0), color), vertex(b % n, Vec2(0), color)});
    self(self, a, m);
    self(self, m, b);
  };
  const size_t third = n / 3, twoThirds = n * 2 / 3;
  tris.insert(tris.end(),
              {vertex(0, Vec2(0), color), vertex(third, Vec2(0), color), vertex(twoThirds, Vec2(0), color)});
  split(split, 0, third);
  split(split, third, twoThirds);
  split(split, twoThirds, n);
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const Vertex2D a = vertex(i, Vec2(0), color), b = vertex(j, Vec2(0), color);
    const Vertex2D ao = vertex(i, ring[i], clear), bo = vertex(j, ring[j], clear);
    tris.insert(tris.end(), {a, b, bo, a, bo, ao});
  }
  out_.AddTriangles(texture, tris);
}

void UiPainter::Box(Vec2 min, Vec2 size, float radius, const UiAffine& xf, Color color, const Texture* texture,
                    const UvBox& uv) {
  if (color.a <= 0 || size.x <= 0 || size.y <= 0) return;
  const Vec2 scale(glm::length(xf.x), glm::length(xf.y));  // pixels per own unit
  if (scale.x < 1e-6f || scale.y < 1e-6f) return;
  const Vec2 half = size * 0.5f * scale, centre = min + size * 0.5f;
  Vec3 box(half, std::clamp(radius * std::min(scale.x, scale.y), 0.0f, std::min(half.x, half.y)));
  // A square box over the whole screen shows no edge: one of plain colour is a veil, one with a
  // picture plain triangles.
  const Vec2 screen = out_.screen(), lo = xf.Apply(min), hi = xf.Apply(min + size);
  const bool upright = std::abs(xf.x.y) < 1e-6f && std::abs(xf.y.x) < 1e-6f;
  if (box.z <= 0 && upright && screen.x > 0 && glm::all(glm::lessThanEqual(glm::min(lo, hi), Vec2(0))) &&
      glm::all(glm::greaterThanEqual(glm::max(lo, hi), screen))) {
    if (!texture) {
      out_.AddVeil(color);
      if (color.a >= 1) out_.AddOpaqueRect(Vec2(0), screen);
      return;
    }
    box = Vec3(kNoBox, kNoBox, 0);
  }
  // Grown by the soft edge's pixel; each corner knows where it lies from the centre.
  const Vec2 grow = kFeatherPx / scale;
  const auto vertex = [&](Vec2 p) {
    Vertex2D v{xf.Apply(p), uv.At(p), color};
    v.boxOffset = (p - centre) * scale;
    v.box = box;
    return v;
  };
  // An upright box of opaque colour hides what lies inside its rounded corners (about 0.3 of the
  // radius in from each side) and its soft edge.
  const Vec2 inset = Vec2(box.z * 0.3f + kFeatherPx) / scale;
  const bool opaque = !texture && color.a >= 1 && upright && glm::all(glm::greaterThan(size, inset * 2.0f));
  // Inside its edge and away from its rounded corners, an opaque box is one plain colour: a cross
  // of this many pixels.
  const Vec2 sizePx = half * 2.0f, straightPx = sizePx - 2 * box.z;
  if (opaque && sizePx.x * straightPx.y + straightPx.x * box.z * 2 >= kOwnInteriorPx) {
    // The cross drawn in one colour, with nothing to blend; only the corners and a strip along
    // each side work out the soft edge.
    const Vec2 r = Vec2(box.z) / scale;
    const Vec2 lines[6] = {min - grow, min, min + r, min + size - r, min + size, min + size + grow};
    const auto cells = [&](std::span<const GridCell> which, auto make) {
      std::vector<Vertex2D> tris;
      for (const GridCell& c : which) {
        const Vec2 lo(lines[c.x0].x, lines[c.y0].y), hi(lines[c.x1].x, lines[c.y1].y);
        if (hi.x <= lo.x || hi.y <= lo.y) continue;
        const std::array<Vec2, 4> p = Corners(lo, hi);
        const auto q = Quad(make(p[0]), make(p[1]), make(p[2]), make(p[3]));
        tris.insert(tris.end(), q.begin(), q.end());
      }
      return tris;
    };
    out_.AddTriangles(nullptr, cells(kEdgeCells, vertex));
    out_.AddTriangles(nullptr, cells(kCrossCells, [&](Vec2 p) { return Vertex2D{xf.Apply(p), {}, color}; }));
  } else if (const auto shown = texture ? Shown(*texture, uv, scale) : std::nullopt) {
    // Only the part of the picture that shows anything.
    const Vec2 lo = glm::max(shown->first, min - grow), hi = glm::min(shown->second, min + size + grow);
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    const std::array<Vec2, 4> c = Corners(lo, hi);
    out_.AddTriangles(texture, Quad(vertex(c[0]), vertex(c[1]), vertex(c[2]), vertex(c[3])));
  } else if (box.z >= kCutCornersPx) {
    // The corners cut off along the tangent at 45 degrees, a pixel beyond where the soft edge
    // ends: an octagon that covers no pixel the shape shows (a sixth fewer pixels for a disc), as a
    // middle band and two side pieces.
    const Vec2 reach = Vec2(box) + kFeatherPx;  // half size to the outside of the soft edge
    const Vec2 cut = Vec2(box) - box.z + (box.z + 2 * kFeatherPx) * std::numbers::sqrt2_v<float> - box.z - kFeatherPx;
    const auto at = [&](float x, float y) { return vertex(centre + Vec2(x, y) / scale); };
    const Vertex2D top[2] = {at(-cut.x, -reach.y), at(cut.x, -reach.y)};
    const Vertex2D right[2] = {at(reach.x, -cut.y), at(reach.x, cut.y)};
    const Vertex2D bottom[2] = {at(cut.x, reach.y), at(-cut.x, reach.y)};
    const Vertex2D left[2] = {at(-reach.x, cut.y), at(-reach.x, -cut.y)};
    std::vector<Vertex2D> tris;
    for (const auto& q : {Quad(top[0], top[1], bottom[0], bottom[1]), Quad(top[1], right[0], right[1], bottom[0]),
                          Quad(bottom[1], left[0], left[1], top[0])})
      tris.insert(tris.end(), q.begin(), q.end());
    out_.AddTriangles(texture, tris);
  } else {
    const std::array<Vec2, 4> c = Corners(min - grow, min + size + grow);
    out_.AddTriangles(texture, Quad(vertex(c[0]), vertex(c[1]), vertex(c[2]), vertex(c[3])));
  }
  if (opaque)
    out_.AddOpaqueRect(glm::min(xf.Apply(min + inset), xf.Apply(min + size - inset)),
                       glm::max(xf.Apply(min + inset), xf.Apply(min + size - inset)));
}

void UiPainter::FillFan(Vec2 centre, std::span<const Vec2> rim, const UiAffine& xf, Color color, const Texture* texture,
                        const UvBox& uv) {
  if (rim.size() < 2 || color.a <= 0) return;
  std::vector<Vertex2D> tris;
  tris.reserve((rim.size() - 1) * 3);
  const Vertex2D c{xf.Apply(centre), uv.At(centre), color};
  for (size_t i = 0; i + 1 < rim.size(); ++i) {
    tris.push_back(c);
    tris.push_back({xf.Apply(rim[i]), uv.At(rim[i]), color});
    tris.push_back({xf.Apply(rim[i + 1]), uv.At(rim[i + 1]), color});
  }
  out_.AddTriangles(texture, tris);
}

void UiPainter::Glyph(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const UiAffine& xf, Color color, const Texture* atlas,
                      float edge) {
  if (color.a <= 0) return;
  const Vertex2D a{xf.Apply(p0), uv0, color, edge}, b{xf.Apply({p1.x, p0.y}), {uv1.x, uv0.y}, color, edge};
  const Vertex2D c{xf.Apply(p1), uv1, color, edge}, d{xf.Apply({p0.x, p1.y}), {uv0.x, uv1.y}, color, edge};
  const Vertex2D tris[6] = {a, b, c, a, c, d};
  out_.AddTriangles(atlas, tris, true);
}

}  // namespace cw
