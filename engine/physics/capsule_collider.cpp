#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/physics/bullet_glue.h"

namespace cw {

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vec3 scale) const {
  const Vec3 s = glm::abs(scale);
  const float r = radius * std::max(s.x, s.z);
  const float h = height * s.y;
  // A capsule shorter than its two caps is a sphere.
  return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r));
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Inherit<Collider>();
  t.Field("radius", &CapsuleCollider::radius);
  t.Field("height", &CapsuleCollider::height);
}

}  // namespace cw
