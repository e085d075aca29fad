#pragma once
// The crane's hook: picks up a roof part it touches, freezes the crane while the part is drawn
// in, and starts the placement when it brings the part to the placing spot.
#include "engine/core/registry.h"

namespace cw {

class Hook : public Component {
 public:
  // Carrying a part.
  bool isPick = false;
  // The part being carried.
  Ref<GameObject> placingObject;
  // Carry point: a picked part is drawn to its world position.
  Ref<GameObject> objPosition;
  // What the camera follows after a placement, closer in; none leaves the camera alone.
  Ref<Transform> level3CamTarget;

  void OnCollisionEnter(Collider& other) override;
  void OnTriggerEnter(Collider& other) override;

  static void Describe(TypeBuilder<Hook>& t);

  static constexpr float kCarryTime = 1.2f;
  static constexpr float kLevel3ClosestDistance = 45;
};

}  // namespace cw
