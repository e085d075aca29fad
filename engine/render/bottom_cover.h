#pragma once
// What opaque shapes hide of the view for certain, in whole rows from its bottom: the sky is drawn
// only above them, as every pixel of it below would be hidden anyway.
#include <vector>

#include "engine/core/math.h"

namespace cw {

class BottomCover {
 public:
  BottomCover(const Mat4& viewProj, int rows) : viewProj_(viewProj), rows_(rows) {}
  // A plane mesh placed by `model`: its part between the near and far planes, when its face is
  // towards the camera.
  void AddPlane(const Mat4& model);
  // A box mesh placed by `model`, when it lies wholly between the near and far planes: then it
  // hides the outline of its corners.
  void AddBox(const Mat4& model);
  // The rows from the bottom that the shapes hide from edge to edge between them, a pixel to
  // spare around each for rounding.
  int Rows() const;

 private:
  struct Shape {
    std::vector<Vec2> outline;  // convex, on the screen: -1..1 across it
    float low, high;            // its lowest and highest y
  };
  void Add(std::vector<Vec2> outline);
  bool CoverBand(float y0, float y1, std::vector<Vec2>& spans) const;

  Mat4 viewProj_;
  int rows_;
  std::vector<Shape> shapes_;
};

}  // namespace cw
