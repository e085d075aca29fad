/*
 * Connects physics to the engine: one function enters the component types in the registry under
 * string names, the other gives a world its PhysicsWorld.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/install.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/vehicle.h"

namespace cw {

void RegisterPhysicsComponents() {
  Registry::Add<BoxCollider>("BoxCollider");
  Registry::Add<SphereCollider>("SphereCollider");
  Registry::Add<CapsuleCollider>("CapsuleCollider");
  Registry::Add<BoxCollider2D>("BoxCollider2D");
  Registry::Add<CircleCollider2D>("CircleCollider2D");
  Registry::Add<Rigidbody>("Rigidbody");
  Registry::Add<Vehicle>("Vehicle");
}

void InstallPhysics(World& world, const EngineOptions& /*options*/) {
  // The argument is passed on to the PhysicsWorld constructor. In a world without this subsystem,
  // Rigidbody's enable and disable do nothing and casts return false.
  world.AddSubsystem<PhysicsWorld>(world);
}

}  // namespace cw
