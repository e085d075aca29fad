#include "engine/render/draw2d.h"

namespace cw {

void DrawList2D::AddTriangles(const Texture* texture, std::span<const Vertex2D> vertices, bool distanceField) {
  if (vertices.empty()) return;
  distanceField = distanceField && texture;
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().distanceField != distanceField)
    batches_.push_back({texture, distanceField, vertices_.size(), 0});
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  batches_.back().count += vertices.size();
}

void DrawList2D::Clear() {
  vertices_.clear();
  batches_.clear();
}

}  // namespace cw
