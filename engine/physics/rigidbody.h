#pragma once
// A rigid body: the colliders on its object and on children below it (down to another rigid body)
// move as one. Dynamic bodies are moved by the physics and write their pose back to the transform;
// kinematic ones follow their transform and push dynamic ones. Removing the rigid body at run time
// (World::Destroy) leaves its colliders in place, moved by the transform only.
#include <cstdint>

#include "engine/core/registry.h"
#include "engine/physics/positive.h"

namespace cw {

struct BodyProxy;

// Axes a rigid body may not move along or turn about (world axes).
struct RigidbodyConstraints {
  enum Bits : uint32_t {
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezePositionZ = 4,
    kFreezeRotationX = 8,
    kFreezeRotationY = 16,
    kFreezeRotationZ = 32,
    kFreezePosition = 7,
    kFreezeRotation = 56,
    kFreezeAll = 63,
  };
  uint32_t bits = 0;  // a combination of Bits
  bool operator==(const RigidbodyConstraints&) const = default;
};

// Read as a list of names: ["FreezePositionY", "FreezeRotation"].
template <>
struct FieldCodec<RigidbodyConstraints> {
  static void Read(const Json& j, RigidbodyConstraints& v, LoadContext& ctx);
};

class Rigidbody : public Component {
 public:
  PositiveFloat mass = 1;     // kilograms
  float drag = 0;             // linear: speed shrinks by 1 / (1 + drag * dt) each step (gravity too)
  float angularDrag = 0.05f;  // the same for turning
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints;
  Vec3 centerOfMass{0};  // offset from the object's origin, metres along its axes

  // Metres per second, as of the last physics step or the last SetVelocity.
  Vec3 velocity() const { return velocity_; }
  void SetVelocity(Vec3 v);
  // Radians per second about each world axis.
  Vec3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vec3 w);
  // A force in newtons, applied through the centre of mass during the next physics step.
  void AddForce(Vec3 force) { force_ += force; }

  // Joins the scene's physics world; leaves it (colliders stay, standing alone) when disabled or destroyed.
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Rigidbody>& t);

 private:
  friend class PhysicsWorld;
  BodyProxy* proxy_ = nullptr;
  Vec3 velocity_{0}, angularVelocity_{0};
  Vec3 force_{0};
  bool velocitySet_ = false;
};

}  // namespace cw
