#pragma once
// A 2D collider, in the x-y plane of the world and on a layer of its own: it meets only other 2D
// colliders and reports OnCollisionEnter2D, never 3D contacts. 2D colliders are moved by their
// transforms; only the rotation about z counts.
#include "engine/core/registry.h"
#include "engine/physics/collider_base.h"

namespace cw {

class Collider2D : public ColliderBase {
 public:
  Vec2 offset{0};  // shape centre in the object's local x-y

  static void Describe(TypeBuilder<Collider2D>& t);

 protected:
  Vec3 LocalCenter() const override { return {offset, 0}; }
  bool Is2D() const override { return true; }
  bool Trigger() const override { return false; }
};

}  // namespace cw
