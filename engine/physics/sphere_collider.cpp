/*
 * Builds the Bullet sphere for a collider from its radius and scale, and describes its fields.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/physics/bullet_glue.h"

namespace cw {

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vec3 scale) const {
  // Mirrored scales count by size: radius 0.5 with scale (-2, 1, 1) gives 1.
  const Vec3 s = glm::abs(scale);
  return std::make_unique<btSphereShape>(radius * std::max({s.x, s.y, s.z}));
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Inherit<Collider>();
  t.Field("radius", &SphereCollider::radius);
}

}  // namespace cw
