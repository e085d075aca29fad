/*
 * Runs the scene as a chain in which each step starts the next, through a tween's completion
 * callback or a delayed Invoke by name. After the first viewpoint, ChangeTransform and Arrived
 * alternate until the last one, where WaitForFinalPos, AnimateFirtScreen and LevelComplete take
 * over. The shared `count` is the index of the viewpoint being travelled to, raised only after
 * arrival.
 */
#include "game/fairy/first_level_animations.h"

#include "engine/camera/follow_rig.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_system.h"
#include "game/core/scene_helpers.h"
#include "game/flow/game_manager.h"

namespace cw {

// Looked up afresh on each call; null when the rig object is empty or carries no FollowRig, so
// callers test the result.
FollowRig* FirstLevelAnimations::Rig() const {
  return freeRegCam ? freeRegCam->GetComponent<FollowRig>() : nullptr;
}

void FirstLevelAnimations::Start() {
  Show(fairies, true);
  Show(startScreen, false);
  if (camTransferm.empty() || !freeRegCam) {
    Warn("FirstLevelAnimations: no camera rig or viewpoints, so the tour cannot run");
    return;
  }
  MoveToViewpoint(&FirstLevelAnimations::ArrivedAtFirst);
}

void FirstLevelAnimations::MoveToViewpoint(void (FirstLevelAnimations::*arrived)()) {
  if (FollowRig* rig = Rig()) {
    rig->target = nullptr;
    rig->yaw = kTourYaw;
  }
  const Transform* viewpoint = camTransferm[count].get();
  // For an empty viewpoint the tween ends where the rig already is: the move time still passes and
  // the arrival step still runs, so the tour goes on.
  const Vec3 to = viewpoint ? viewpoint->position() : freeRegCam->transform().position();
  Tweens::Move(freeRegCam->transform(), to, kMoveTime).OnComplete([this, arrived] { (this->*arrived)(); });
}

void FirstLevelAnimations::ArrivedAtFirst() {
  if (FollowRig* rig = Rig()) rig->target = camTransferm[count];
  ++count;
  Invoke("ChangeTransform", kStayTime);
}

void FirstLevelAnimations::ChangeTransform() {
  if (count >= static_cast<int>(camTransferm.size())) return;
  MoveToViewpoint(&FirstLevelAnimations::Arrived);
}

void FirstLevelAnimations::Arrived() {
  // Index 6 is the seventh viewpoint. In a tour of exactly seven it is also the last, so both
  // branches run: the enemies come after 1.5 s, the final view after 14 s.
  if (count == kEnemyViewpoint) {
    if (auto* gm = world().FindObjectOfType<GameManager>()) gm->BlinkingScreen();
    Invoke("ActivateFireEnemies", kEnemyDelay);
  }
  if (count >= static_cast<int>(camTransferm.size()) - 1) {
    Invoke("WaitForFinalPos", kFinalWait);  // the rig keeps no target meanwhile
    return;
  }
  // Set before `count` rises, so the rig follows the viewpoint just reached until the next move, 5
  // s later.
  if (FollowRig* rig = Rig()) rig->target = camTransferm[count];
  Invoke("ChangeTransform", kStayTime);
  ++count;
}

void FirstLevelAnimations::ActivateFireEnemies() {
  if (FollowRig* rig = Rig()) rig->closestDistance = kEnemyClosestDistance;
  Show(deactiveObjects, false);
  Show(fires, true);
  Show(runnigFaiies, true);
  Show(loughing, true);
}

void FirstLevelAnimations::WaitForFinalPos() {
  if (auto* gm = world().FindObjectOfType<GameManager>()) gm->BlinkingScreen();
  // Hidden here too, because a tour of fewer than seven viewpoints does not reach
  // ActivateFireEnemies.
  Show(deactiveObjects, false);
  if (FollowRig* rig = Rig()) {
    rig->yaw = kFinalYaw;
    rig->target = finalTransforem;
  }
  Invoke("AnimateFirtScreen", kStoryDelay);
}

void FirstLevelAnimations::AnimateFirtScreen() {
  Show(startScreen, true);
  if (!text) return;
  // Lay the screen out now, so that the text scrolls from where it is drawn.
  if (UiSystem* ui = UiSystem::Of(world())) ui->Elements();
  // The level's end hangs on this scroll: 15 s at an even speed, then 2 s more before
  // LevelComplete.
  Tweens::LocalMoveY(text->transform(), kTextEndY, kTextScrollTime).SetEase(Ease::Linear).OnComplete([this] {
    Invoke("LevelComplete", kCompleteDelay);
  });
}

void FirstLevelAnimations::LevelComplete() {
  if (auto* gm = world().FindObjectOfType<GameManager>()) gm->LevelComplete();
  Show(startScreen, false);
}

void FirstLevelAnimations::Describe(TypeBuilder<FirstLevelAnimations>& t) {
  t.Field("freeRegCam", &FirstLevelAnimations::freeRegCam);
  t.Field("fairies", &FirstLevelAnimations::fairies);
  t.Field("camTransferm", &FirstLevelAnimations::camTransferm);
  t.Field("finalTransforem", &FirstLevelAnimations::finalTransforem);
  t.Field("deactiveObjects", &FirstLevelAnimations::deactiveObjects);
  t.Field("fires", &FirstLevelAnimations::fires);
  t.Field("runnigFaiies", &FirstLevelAnimations::runnigFaiies);
  t.Field("loughing", &FirstLevelAnimations::loughing);
  t.Field("startScreen", &FirstLevelAnimations::startScreen);
  t.Field("text", &FirstLevelAnimations::text);
  // These strings are the names passed to Invoke above, so a renamed step must change in both
  // places.
  t.Operation("ChangeTransform", &FirstLevelAnimations::ChangeTransform);
  t.Operation("ActivateFireEnemies", &FirstLevelAnimations::ActivateFireEnemies);
  t.Operation("WaitForFinalPos", &FirstLevelAnimations::WaitForFinalPos);
  t.Operation("AnimateFirtScreen", &FirstLevelAnimations::AnimateFirtScreen);
  t.Operation("LevelComplete", &FirstLevelAnimations::LevelComplete);
}

}  // namespace cw
