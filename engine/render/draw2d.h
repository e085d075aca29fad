#pragma once
// Screen-space triangles drawn over the 3D scene, in the order they are added (the UI draws
// through this). Positions in pixels, origin top-left; a null texture draws plain colour.
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace cw {

class Texture;

// Half the size of a box with no edge in reach: plain triangles, not a box.
inline constexpr float kNoBox = 1e4f;

struct Vertex2D {
  Vec2 position;
  Vec2 uv;
  Color color;
  float edge = 0;  // distance-field batches: how far out the shape's edge lies, in field units
  // Rounded boxes, their edge drawn soft by the shader: this corner's offset from the box's centre,
  // and the box's half size and corner radius, all in pixels.
  Vec2 boxOffset{0};
  Vec3 box{kNoBox, kNoBox, 0};
};

class DrawList2D {
 public:
  struct Batch {
    const Texture* texture;
    bool distanceField;  // the texture's alpha is a distance field (0.5 on the edge), not coverage
    bool solid;  // plain, every vertex of one colour and no box edge: drawn with that colour, nothing interpolated
    bool veil;   // one colour over the whole screen (solid too), a batch of its own
    size_t first;
    size_t count;
  };
  // Adds triangles (three vertices each); consecutive calls alike share a batch.
  void AddTriangles(const Texture* texture, std::span<const Vertex2D> vertices, bool distanceField = false);
  // A colour over the whole screen, over everything added before it. The renderer may lay a
  // translucent one on what lies under it instead of blending it over every pixel. Needs the screen.
  void AddVeil(Color color);
  // An axis-aligned rectangle (pixels) that the triangles added last cover with fully opaque
  // colour: the 3D view is not shaded under it, and what was added before those is not drawn there.
  void AddOpaqueRect(Vec2 min, Vec2 max);
  // Leaves out the triangles that lie wholly inside an opaque rectangle added after them: they
  // cannot be seen.
  void DropHidden();
  // From now on triangles wholly outside the screen of this size, which cover no pixel, are left out.
  void SetScreen(Vec2 size) { screen_ = size; }
  // The screen's size, or negative when not known.
  Vec2 screen() const { return screen_; }
  void Clear();
  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<Batch>& batches() const { return batches_; }
  struct Rect {
    Vec2 min, max;
    size_t over;  // the first vertex of the triangles that cover it: those before it lie under it
  };
  const std::vector<Rect>& opaqueRects() const { return opaqueRects_; }

 private:
  std::vector<Vertex2D> vertices_;
  std::vector<Batch> batches_;
  std::vector<Rect> opaqueRects_;
  size_t lastStart_ = 0;  // the first vertex of the latest addition
  Vec2 screen_{-1};       // none yet: nothing left out
};

}  // namespace cw
