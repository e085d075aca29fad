#pragma once
// A fairy on a waypoint path: walks, flies or idles by the path follower's speed and its own
// height, beats its wings while it flies, and as an enemy shoots at a target within range.
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace cw {

class Animator;
class FollowWayPoints;

class FairyTale : public Component {
 public:
  // The wings, turned about their local x axes while flying.
  Ref<GameObject> leftWing;
  Ref<GameObject> rightWing;
  // Local height from which the fairy flies.
  float heiht = -33;
  // In the walking state.
  bool grounded = true;
  // Shoots at `firingTarget`.
  bool enemy = false;
  // For enemy only: what each shot spawns, where, at whom, and under which parent.
  Prefab bullet;
  Ref<Transform> instaPos;
  Ref<Transform> firingTarget;
  Ref<GameObject> bulletParent;

  void Start() override;
  void Update() override;

  // Shoots when the target is within range.
  void CalculateDistance();
  // Spawns one shot, and hides the fairy 5 s later.
  void Firing();
  void DestroyNow();
  // One wing beat.
  void FairyTaleWings();

  static void Describe(TypeBuilder<FairyTale>& t);

  static constexpr float kCheckPeriod = 3;
  static constexpr float kRange = 100;
  static constexpr float kHideDelay = 5;
  static constexpr float kWingPeriod = 2.8f;
  static constexpr float kWingUpTime = 2;
  static constexpr float kWingDownTime = 0.7f;
  static constexpr float kWingUp = 40;
  static constexpr float kWingDown = -20;

 private:
  Animator* animator = nullptr;
  FollowWayPoints* follower_ = nullptr;
};

}  // namespace cw
