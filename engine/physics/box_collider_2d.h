#pragma once
// A 2D box: `size` in the object's local x-y units.
#include "engine/physics/collider_2d.h"
#include "engine/physics/positive.h"

namespace cw {

class BoxCollider2D : public Collider2D {
 public:
  PositiveVec2 size{1, 1};

  static void Describe(TypeBuilder<BoxCollider2D>& t);

 protected:
  Vec4 ShapeParams() const override { return {size, 0, 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
};

}  // namespace cw
