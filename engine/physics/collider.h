#pragma once
// A 3D collider: solid (pushes and is pushed, raises collision enter) or a trigger volume (raises
// trigger enter and exit). Its shape is part of the nearest rigid body at or above its object;
// without one it is moved by its transform only.
#include "engine/core/registry.h"
#include "engine/physics/collider_base.h"

namespace cw {

class Rigidbody;

class Collider : public ColliderBase {
 public:
  bool isTrigger = false;  // a volume that reports overlaps and pushes nothing
  Vec3 center{0};          // shape centre in the object's local space

  // The enabled rigid body on this object or the nearest parent, or nullptr.
  Rigidbody* attachedRigidbody() const;

  static void Describe(TypeBuilder<Collider>& t);

 protected:
  Vec3 LocalCenter() const override { return center; }
  bool Is2D() const override { return false; }
  bool Trigger() const override { return isTrigger; }
};

}  // namespace cw
