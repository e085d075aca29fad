#include "game/fairy/controll_fairy.h"

#include "engine/camera/follow_rig.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/names.h"
#include "game/core/scene_helpers.h"
#include "game/flow/game_manager.h"

namespace cw {

void ControllFairy::Start() {
  Show(fairyControls, true);
  if (auto* rig = FindObjectOfType<FollowRig>()) rig->target = &transform();
}

void ControllFairy::OnTriggerEnter(Collider& other) {
  GameObject& touched = other.gameObject();
  if (touched.name() == kNameDoor) {
    enter = !enter;
    SetClosestDistance(enter ? kInsideClosestDistance : kOutsideClosestDistance);
  }
  if (touched.name() == kNameMagic) {
    world().Destroy(&touched);
    ++count;
    if (count == kMagicNeeded) {
      Show(fairyControls, false);
      Invoke("LevelComplete", kCompleteDelay);
    }
  }
}

void ControllFairy::SetClosestDistance(float distance) {
  if (auto* rig = FindObjectOfType<FollowRig>()) rig->closestDistance = distance;
}

void ControllFairy::LevelComplete() {
  if (auto* gm = FindObjectOfType<GameManager>()) gm->LevelComplete();
}

void ControllFairy::Describe(TypeBuilder<ControllFairy>& t) {
  t.Field("fairyControls", &ControllFairy::fairyControls);
  t.Operation("LevelComplete", &ControllFairy::LevelComplete);
}

}  // namespace cw
