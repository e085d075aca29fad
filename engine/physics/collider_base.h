#pragma once
// What 3D and 2D colliders share: they join the scene's physics world while enabled and active,
// and give it their shape.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btCollisionShape;

namespace cw {

class PhysicsWorld;
struct ColliderProxy;

class ColliderBase : public Component {
 public:
  // Joins the scene's physics world; leaves it again when disabled, deactivated or destroyed.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend class PhysicsWorld;
  // Shape parameters (size, radius...); the world rebuilds the shape when they change.
  virtual Vec4 ShapeParams() const = 0;
  // The shape at world scale `scale`, around the collider's centre.
  virtual std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const = 0;
  // Offset of the shape's centre from the object's origin, in the object's local units.
  virtual Vec3 LocalCenter() const = 0;
  virtual bool Is2D() const = 0;
  virtual bool Trigger() const = 0;

 private:
  ColliderProxy* proxy_ = nullptr;  // set by the physics world while this collider is in it
};

}  // namespace cw
