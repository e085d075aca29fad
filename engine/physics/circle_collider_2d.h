#pragma once
// A 2D circle; a non-uniform scale takes the larger of x and y.
#include "engine/physics/collider_2d.h"
#include "engine/physics/positive.h"

namespace cw {

class CircleCollider2D : public Collider2D {
 public:
  PositiveFloat radius = 0.5f;

  static void Describe(TypeBuilder<CircleCollider2D>& t);

 protected:
  Vec4 ShapeParams() const override { return {float(radius), 0, 0, 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
};

}  // namespace cw
