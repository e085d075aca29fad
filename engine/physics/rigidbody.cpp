/*
 * Holds the rigid body's side of the physics link: velocity setters store values and raise a flag,
 * enabling and disabling join and leave the PhysicsWorld, and the codec turns constraint names
 * into a bit mask. The setters never touch a Bullet body themselves.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace cw {

void Rigidbody::SetVelocity(Vec3 v) {
  velocity_ = v;
  // Both setters share this flag, so setting one velocity also marks the other with its stored
  // value.
  velocitySet_ = true;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  velocitySet_ = true;
}

void Rigidbody::OnEnable() {
  if (auto* physics = world().Get<PhysicsWorld>()) physics->Add(*this);
}

void Rigidbody::OnDisable() {
  if (auto* physics = world().Get<PhysicsWorld>()) physics->Remove(*this);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass);
  t.Field("drag", &Rigidbody::drag);
  t.Field("angularDrag", &Rigidbody::angularDrag);
  t.Field("useGravity", &Rigidbody::useGravity);
  t.Field("isKinematic", &Rigidbody::isKinematic);
  t.Field("constraints", &Rigidbody::constraints);
  t.Field("centerOfMass", &Rigidbody::centerOfMass);
}

void FieldCodec<RigidbodyConstraints>::Read(const Json& j, RigidbodyConstraints& v, LoadContext&) {
  using C = RigidbodyConstraints;
  static const std::pair<const char*, uint32_t> kNames[] = {
      {"FreezePositionX", C::kFreezePositionX},
      {"FreezePositionY", C::kFreezePositionY},
      {"FreezePositionZ", C::kFreezePositionZ},
      {"FreezeRotationX", C::kFreezeRotationX},
      {"FreezeRotationY", C::kFreezeRotationY},
      {"FreezeRotationZ", C::kFreezeRotationZ},
      {"FreezePosition", C::kFreezePosition},
      {"FreezeRotation", C::kFreezeRotation},
      {"FreezeAll", C::kFreezeAll},
  };
  if (!j.is_array()) throw ContentError("expected a list of names such as [\"FreezeRotation\"]");
  // Start from zero so the list replaces the old mask; an empty list means no constraints.
  v.bits = 0;
  for (const Json& n : j) {
    bool known = false;
    for (const auto& [name, bits] : kNames)
      if (n.is_string() && n.get<std::string>() == name) {
        // Names combine by OR, so order and repeats don't matter: FreezePositionY (2) with
        // FreezeRotation (56) gives 58.
        v.bits |= bits;
        known = true;
      }
    // Entries that aren't strings end up here as well, which is why the message uses dump() and
    // not a string read.
    if (!known)
      throw ContentError("unknown constraint " + n.dump() +
                         " (FreezePositionX/Y/Z, FreezeRotationX/Y/Z, FreezePosition, FreezeRotation, FreezeAll)");
  }
}

}  // namespace cw
