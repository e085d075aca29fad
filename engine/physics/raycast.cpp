/*
 * Forwards the free cast functions to the current world's PhysicsWorld, which is looked up anew on
 * each call, so no pointer is kept from one world to the next.
 */
#include "engine/physics/raycast.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace cw {
namespace {

PhysicsWorld* Physics() {
  return World::HasCurrent() ? World::Current().Get<PhysicsWorld>() : nullptr;
}

}  // namespace

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, bool includeTriggers) {
  PhysicsWorld* p = Physics();
  // With no physics the && stops here, and hit keeps whatever the caller had in it.
  return p && p->Raycast(origin, direction, maxDistance, hit, includeTriggers);
}

bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit* hit, bool includeTriggers) {
  PhysicsWorld* p = Physics();
  return p && p->SphereCast(origin, radius, direction, maxDistance, hit, includeTriggers);
}

}  // namespace cw
