/*
 * Finds a collider's rigid body by walking up the parents, passing over disabled or destroyed ones
 * so that a body further up can still own it.
 */
#include "engine/physics/collider.h"

#include "engine/physics/rigidbody.h"

namespace cw {

Rigidbody* Collider::attachedRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && !rb->IsDestroyed() && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger);
  t.Field("center", &Collider::center);
}

}  // namespace cw
