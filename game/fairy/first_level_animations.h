#pragma once
// Level 1's scripted opening: the camera tours the fairy village from viewpoint to viewpoint; at
// the seventh the screen blacks out and fire enemies come; then a final view, another black-out,
// the story text scrolling up, and the level completes by itself.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace cw {

class FollowRig;

class FirstLevelAnimations : public Component {
 public:
  // The orbiting follow camera rig; its position is tweened between viewpoints.
  Ref<GameObject> freeRegCam;
  // Fairies shown at the start.
  Ref<GameObject> fairies;
  // The viewpoints of the tour, in order (at least seven).
  std::vector<Ref<Transform>> camTransferm;
  // What the camera follows at the end.
  Ref<Transform> finalTransforem;
  // Hidden when the fire enemies come.
  Ref<GameObject> deactiveObjects;
  // Shown when the fire enemies come.
  Ref<GameObject> fires;
  Ref<GameObject> runnigFaiies;
  Ref<GameObject> loughing;
  // The story screen and its text, scrolled upwards.
  Ref<GameObject> startScreen;
  Ref<GameObject> text;

  void Start() override;

  // Leaves for the next viewpoint.
  void ChangeTransform();
  void ActivateFireEnemies();
  void WaitForFinalPos();
  void AnimateFirtScreen();
  void LevelComplete();

  static void Describe(TypeBuilder<FirstLevelAnimations>& t);

  static constexpr float kTourYaw = 180;
  static constexpr float kFinalYaw = -90;
  static constexpr float kMoveTime = 2;
  static constexpr float kStayTime = 5;
  static constexpr int kEnemyViewpoint = 6;
  static constexpr float kEnemyDelay = 1.5f;
  static constexpr float kEnemyClosestDistance = 20;
  static constexpr float kFinalWait = 14;
  static constexpr float kStoryDelay = 2;
  static constexpr float kTextEndY = 2100;
  static constexpr float kTextScrollTime = 15;
  static constexpr float kCompleteDelay = 2;

 private:
  FollowRig* Rig() const;
  // Clears the rig's target and tweens it to viewpoint `count`; `arrived` runs there.
  void MoveToViewpoint(void (FirstLevelAnimations::*arrived)());
  void ArrivedAtFirst();
  void Arrived();

  int count = 0;
};

}  // namespace cw
