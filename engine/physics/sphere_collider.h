#pragma once
// A sphere collider; a non-uniform scale takes its largest component.
#include "engine/physics/collider.h"
#include "engine/physics/positive.h"

namespace cw {

class SphereCollider : public Collider {
 public:
  PositiveFloat radius = 0.5f;

  static void Describe(TypeBuilder<SphereCollider>& t);

 protected:
  Vec4 ShapeParams() const override { return {float(radius), 0, 0, 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
};

}  // namespace cw
