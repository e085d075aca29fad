#pragma once
// A box collider: `size` in the object's local units, around `center`.
#include "engine/physics/collider.h"
#include "engine/physics/positive.h"

namespace cw {

class BoxCollider : public Collider {
 public:
  PositiveVec3 size{1, 1, 1};

  static void Describe(TypeBuilder<BoxCollider>& t);

 protected:
  Vec4 ShapeParams() const override { return {size, 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
};

}  // namespace cw
