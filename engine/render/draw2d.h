#pragma once
// Screen-space triangles drawn over the 3D scene, in the order they are added (the UI draws
// through this). Positions in pixels, origin top-left; a null texture draws plain colour.
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace cw {

class Texture;

struct Vertex2D {
  Vec2 position;
  Vec2 uv;
  Color color;
};

class DrawList2D {
 public:
  struct Batch {
    const Texture* texture;
    size_t first;
    size_t count;
  };
  // Adds triangles (three vertices each); consecutive calls with one texture share a batch.
  void AddTriangles(const Texture* texture, std::span<const Vertex2D> vertices);
  void Clear();
  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<Batch>& batches() const { return batches_; }

 private:
  std::vector<Vertex2D> vertices_;
  std::vector<Batch> batches_;
};

}  // namespace cw
