/*
 * Makes a 2D box as a slab across the x-y plane.
 */
#include "engine/physics/box_collider_2d.h"

#include "engine/physics/bullet_glue.h"

namespace cw {

std::unique_ptr<btCollisionShape> BoxCollider2D::CreateShape(Vec3 scale) const {
  // The z scale is ignored; the depth is fixed for all 2D shapes.
  return MakeBox({0.5f * size.x * std::abs(scale.x), 0.5f * size.y * std::abs(scale.y), kDepth2D});
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
  t.Inherit<Collider2D>();
  t.Field("size", &BoxCollider2D::size);
}

}  // namespace cw
