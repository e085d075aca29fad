/*
 * Gathers screen triangles into one vertex list, cut into batches of consecutive vertices that
 * share their drawing state. An opaque rectangle is tied to the latest addition through its first
 * vertex, so it must be added right after the triangles that cover it. DropHidden moves vertices
 * without updating those indexes, so it belongs after the last addition of a frame, before Clear.
 */
#include "engine/render/draw2d.h"

#include <algorithm>

namespace cw {

void DrawList2D::AddTriangles(const Texture* texture, std::span<const Vertex2D> vertices, bool distanceField) {
  distanceField = distanceField && texture;
  const size_t start = lastStart_ = vertices_.size();
  // Vertices left over after the last full triangle are ignored.
  for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const Vec2 a = vertices[i].position, b = vertices[i + 1].position, c = vertices[i + 2].position;
    const Vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
    // A negative screen width means the size is unknown, and then nothing is left out.
    if (screen_.x >= 0 && (hi.x <= 0 || hi.y <= 0 || lo.x >= screen_.x || lo.y >= screen_.y)) continue;
    vertices_.insert(vertices_.end(), {vertices[i], vertices[i + 1], vertices[i + 2]});
  }
  if (vertices_.size() == start) return;
  bool solid = !texture;
  for (size_t i = start; i < vertices_.size() && solid; ++i)
    solid = vertices_[i].color == vertices_[start].color && vertices_[i].box.x >= kNoBox;
  const Batch* last = batches_.empty() ? nullptr : &batches_.back();
  // A solid batch is drawn in one colour, so solid triangles join it only when their colour
  // matches too.
  if (!last || last->veil || last->texture != texture || last->distanceField != distanceField || last->solid != solid ||
      (solid && vertices_[last->first].color != vertices_[start].color))
    batches_.push_back({texture, distanceField, solid, false, start, 0});
  batches_.back().count += vertices_.size() - start;
}

void DrawList2D::AddVeil(Color color) {
  const Vec2 hi = screen_;
  const Vertex2D corners[4] = {
      {{0, 0}, {0, 0}, color}, {{hi.x, 0}, {1, 0}, color}, {hi, {1, 1}, color}, {{0, hi.y}, {0, 1}, color}};
  lastStart_ = vertices_.size();
  batches_.push_back({nullptr, false, true, true, lastStart_, 6});
  vertices_.insert(vertices_.end(), {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
}

void DrawList2D::AddOpaqueRect(Vec2 min, Vec2 max) {
  if (max.x > min.x && max.y > min.y) opaqueRects_.push_back({min, max, lastStart_});
}

void DrawList2D::DropHidden() {
  if (opaqueRects_.empty()) return;
  const auto hidden = [&](size_t i) {
    const Vec2 a = vertices_[i].position, b = vertices_[i + 1].position, c = vertices_[i + 2].position;
    const Vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
    // Each rectangle is tested alone, so a triangle spanning two adjoining ones is kept. With
    // `over` 12, only the triangles starting at vertices 0 to 9 can be hidden.
    for (const Rect& r : opaqueRects_)
      if (i < r.over && glm::all(glm::greaterThanEqual(lo, r.min)) && glm::all(glm::lessThanEqual(hi, r.max)))
        return true;
    return false;
  };
  // Compacted in place, front to back, so that the lists keep their storage from frame to frame.
  size_t kept = 0, keptBatches = 0;
  for (const Batch& b : batches_) {
    const size_t start = kept;
    for (size_t i = b.first; i < b.first + b.count; i += 3)
      if (!hidden(i)) {
        // `kept` never passes `i`, so no unread vertex is overwritten: if the second of three
        // triangles is hidden, the third moves from 6 to 3.
        std::copy_n(&vertices_[i], 3, &vertices_[kept]);
        kept += 3;
      }
    if (kept == start) continue;
    Batch& out = batches_[keptBatches++];
    out = b;
    // `out` may be `b` itself, so its range is changed only after the loop has read it.
    out.first = start;
    out.count = kept - start;
  }
  vertices_.resize(kept);
  batches_.resize(keptBatches);
}

void DrawList2D::Clear() {
  vertices_.clear();
  batches_.clear();
  opaqueRects_.clear();
  lastStart_ = 0;
}

}  // namespace cw
