#pragma once
// A capsule collider standing along the object's y axis; `height` includes both caps.
#include "engine/physics/collider.h"
#include "engine/physics/positive.h"

namespace cw {

class CapsuleCollider : public Collider {
 public:
  PositiveFloat radius = 0.5f;
  PositiveFloat height = 2;

  static void Describe(TypeBuilder<CapsuleCollider>& t);

 protected:
  Vec4 ShapeParams() const override { return {float(radius), float(height), 0, 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
};

}  // namespace cw
