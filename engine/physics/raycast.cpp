/*
 * Forwards free-function ray and sphere casts to the PhysicsWorld registered with the given world.
 * Without that subsystem they return false before using it, and hit is left as the caller had it.
 */
#include "engine/physics/raycast.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace cw {
bool Raycast(const World& world, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit,
             bool includeTriggers) {
  PhysicsWorld* p = world.Get<PhysicsWorld>();
  return p && p->Raycast(origin, direction, maxDistance, hit, includeTriggers);
}

bool SphereCast(const World& world, Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit* hit,
                bool includeTriggers) {
  PhysicsWorld* p = world.Get<PhysicsWorld>();
  return p && p->SphereCast(origin, radius, direction, maxDistance, hit, includeTriggers);
}

}  // namespace cw
