/*
 * Turns the fairy's trigger contacts into a door state and a magic count, which act on a FollowRig
 * and a GameManager looked up by type when needed, either of which may be absent.
 */
#include "game/fairy/control_fairy.h"

#include "engine/camera/follow_rig.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/names.h"
#include "game/core/scene_helpers.h"
#include "game/flow/game_manager.h"

namespace cw {

void ControlFairy::Start() {
  Show(fairyControls, true);
  if (auto* rig = world().FindObjectOfType<FollowRig>()) rig->target = &transform();
}

void ControlFairy::OnTriggerEnter(Collider& other) {
  GameObject& touched = other.gameObject();
  if (touched.name() == kNameDoor) {
    // Each door contact flips the state, so successive contacts set the closest distance to 6, 25,
    // 6 and so on.
    enter = !enter;
    SetClosestDistance(enter ? kInsideClosestDistance : kOutsideClosestDistance);
  }
  if (touched.name() == kNameMagic) {
    world().Destroy(&touched);
    ++count;
    // Tests for equality, so a sixth piece touched during the delay does not schedule a second
    // completion.
    if (count == kMagicNeeded) {
      Show(fairyControls, false);
      Invoke("LevelComplete", kCompleteDelay);
    }
  }
}

void ControlFairy::SetClosestDistance(float distance) {
  if (auto* rig = world().FindObjectOfType<FollowRig>()) rig->closestDistance = distance;
}

void ControlFairy::LevelComplete() {
  if (auto* gm = world().FindObjectOfType<GameManager>()) gm->LevelComplete();
}

void ControlFairy::Describe(TypeBuilder<ControlFairy>& t) {
  t.Field("fairyControls", &ControlFairy::fairyControls);
  t.Operation("LevelComplete", &ControlFairy::LevelComplete);
}

}  // namespace cw
