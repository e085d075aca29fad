/*
 * Makes a 2D circle as a cylinder along z, as deep as the 2D boxes.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>

#include "engine/physics/bullet_glue.h"

namespace cw {

std::unique_ptr<btCollisionShape> CircleCollider2D::CreateShape(Vec3 scale) const {
  // Radius 0.5 at scale (-3, 2) gives 1.5.
  const float r = radius * std::max(std::abs(scale.x), std::abs(scale.y));
  return std::make_unique<btCylinderShapeZ>(btVector3(r, r, kDepth2D));
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
  t.Inherit<Collider2D>();
  t.Field("radius", &CircleCollider2D::radius);
}

}  // namespace cw
