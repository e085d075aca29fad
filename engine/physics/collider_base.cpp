/*
 * Ties membership in the physics world to the component's enabled state; without a physics world
 * both calls do nothing.
 */
#include "engine/physics/collider_base.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace cw {

void ColliderBase::OnEnable() {
  if (auto* physics = world().Get<PhysicsWorld>()) physics->Add(*this);
}

void ColliderBase::OnDisable() {
  if (auto* physics = world().Get<PhysicsWorld>()) physics->Remove(*this);
}

}  // namespace cw
