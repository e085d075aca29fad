/*
 * Turns the full size into the half extents Bullet takes.
 */
#include "engine/physics/box_collider.h"

#include <glm/glm.hpp>

#include "engine/physics/bullet_glue.h"

namespace cw {

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vec3 scale) const {
  // abs keeps a mirrored scale positive: size 2 at scale -3 gives 3.
  return MakeBox(0.5f * Vec3(size) * glm::abs(scale));
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Inherit<Collider>();
  t.Field("size", &BoxCollider::size);
}

}  // namespace cw
