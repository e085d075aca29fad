/*
 * Accepts a dragged icon whose name matches this spot's own, swaps it for the piece of furniture
 * and advances the room. Progress lives in the Counter shared by the spots, so whichever spot
 * receives the deciding piece moves the camera or finishes the level. That spot has already hidden
 * itself by then, and the remaining work runs on tweens of other objects and a delayed call.
 */
#include "game/missions/drop_zone.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/core/scene_helpers.h"
#include "game/flow/game_manager.h"
#include "game/missions/counter.h"
#include "game/missions/draggable.h"

namespace cw {

void DropZone::Start() {
  if (isFirst) {
    Show(hand, true);
    AnimateHand();
  }
}

void DropZone::OnDrop(const PointerEvent& e) {
  GameObject* icon = e.dragged;
  if (!icon || !icon->GetComponent<Draggable>()) return;
  if (!dragObj || icon->name() != dragObj->name()) return;  // the icon flies home on its own
  icon->SetActive(false);
  gameObject().SetActive(false);
  if (activeObject) {
    activeObject->SetActive(true);
    Tweens::ShakeRotation(activeObject->transform(), kShakeTime, kShakeStrength, kShakeVibrato, kShakeRandomness);
  }
  if (!counter) return;
  const int placed = ++counter->count;
  const auto& changes = counter->viewChanges;
  // The total must equal an entry exactly, and as it rises by one per piece each threshold acts
  // once. With entries 4, 8 and 12, the fourth piece leads to view 1, the eighth to view 2 and the
  // twelfth ends the room.
  if (std::find(changes.begin(), changes.end(), placed) == changes.end()) return;
  ChangeCameraView();
  if (counter->logCounts) Log("Count: " + std::to_string(placed));
}

void DropZone::ChangeCameraView() {
  if (!counter) return;
  const int view = ++counter->camPosCount;
  if (view >= kViews) {
    Show(panle, false);
    Show(counter->idleControls, false);
    Invoke("Levelcomplete", kCompleteDelay);  // runs though this spot is hidden by now
    // This tilts the counter's own myCam, which is a separate reference from the myCam of this
    // spot.
    counter->RotateCamera();
    return;
  }
  // A view without a pose leaves the camera where it is, but the icon screens below still switch.
  if (myCam && static_cast<size_t>(view) < positions.size() && positions[view]) {
    Transform& cam = myCam->transform();
    Tweens::Move(cam, positions[view]->position(), kViewTime).SetSnapping(false);
    Tweens::Rotate(cam, positions[view]->eulerAngles(), kViewTime);
  }
  // Only the screen whose index equals the view stays visible; a view beyond the list hides them
  // all.
  for (size_t i = 0; i < screens.size(); ++i) Show(screens[i], static_cast<int>(i) == view);
}

void DropZone::AnimateHand() {
  if (!hand) return;
  // The sweeps run on the hand, which outlives this spot's hiding; both leave with the scene.
  Tweens::LocalMoveX(hand->transform(), kHandRight, kHandSweepTime).OnComplete([this] {
    // A move of zero duration puts the hand back at the left, ready for the next sweep to the
    // right.
    Tweens::LocalMoveX(hand->transform(), kHandLeft, 0).OnComplete([this] {
      // The count rises before the test, so sweeps one to four start another and the fifth hides
      // the hand.
      if (++handAnimCount < kHandSweeps)
        AnimateHand();
      else
        Show(hand, false);
    });
  });
}

void DropZone::Levelcomplete() {
  if (auto* gm = world().FindObjectOfType<GameManager>()) gm->LevelComplete();
}

void DropZone::Describe(TypeBuilder<DropZone>& t) {
  t.Field("dragObj", &DropZone::dragObj);
  t.Field("activeObject", &DropZone::activeObject);
  t.Field("myCam", &DropZone::myCam);
  t.Field("hand", &DropZone::hand);
  t.Field("counter", &DropZone::counter);
  t.Field("positions", &DropZone::positions);
  t.Field("screens", &DropZone::screens);
  t.Field("isFirst", &DropZone::isFirst);
  t.Field("panle", &DropZone::panle);
  t.Operation("AnimateHand", &DropZone::AnimateHand);
  t.Operation("ChangeCameraView", &DropZone::ChangeCameraView);
  t.Operation("Levelcomplete", &DropZone::Levelcomplete);
}

}  // namespace cw
