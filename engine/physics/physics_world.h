#pragma once
// The scene's physics: one Bullet world per scene, stepped at the fixed step. Before each step the
// bodies that follow their transforms (colliders without a rigid body, kinematic bodies, bodies
// moved by game code) take their transform's pose; after it, dynamic bodies write theirs back.
// Contacts are read after the step and delivered then, to every enabled component of both objects
// (and of the rigid body's object, when the collider sits on a child):
//   - OnTriggerEnter / OnTriggerExit when a trigger and any other 3D collider start / stop to overlap;
//   - OnCollisionEnter when two solid colliders start to touch and at least one is a dynamic body;
//   - OnCollisionEnter2D when two 2D colliders start to overlap;
//   - OnParticleCollision for particles of a colliding particle system that hit a collider.
// A collider that leaves the world (disabled, deactivated, destroyed) drops its contacts without
// an exit. Overlaps that exist when colliders join are reported on the next step.
#include <memory>

#include "engine/core/world.h"
#include "engine/physics/raycast.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btCollisionObject;

namespace cw {

class ColliderBase;
class Rigidbody;
class Vehicle;

class PhysicsWorld : public Subsystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  // Sync, step, write back, contacts, particle hits.
  void OnPhysicsStep(float dt) override;
  // A new, empty Bullet world for the next scene; surviving objects join it on the next step.
  void OnSceneUnload() override;

  // Metres per second squared; (0, -9.81, 0) at first.
  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 g);

  // Queries on the poses of the last step, with transforms moved since then taken into account.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, bool includeTriggers);
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit* hit, bool includeTriggers);

  // Called by the components as they become enabled and active, or stop being so.
  void Add(ColliderBase& c);
  void Remove(ColliderBase& c);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  void Add(Vehicle& v);
  void Remove(Vehicle& v);

  // For the vehicle kit: the Bullet world and a rigid body's Bullet body (nullptr until built).
  btDiscreteDynamicsWorld& dynamics();
  btRigidBody* BodyOf(const Rigidbody& rb) const;
  // The collider a Bullet object (and compound child index) stands for, or nullptr.
  ColliderBase* ColliderOf(const btCollisionObject* object, int childIndex) const;

 private:
  struct Impl;
  World& world_;
  Vec3 gravity_{0, -9.81f, 0};
  std::unique_ptr<Impl> impl_;
};

}  // namespace cw
