/*
 * Starts the flight of the building parts and chains the later steps by name through Invoke.
 * PlacingNow leads to PlacingBigPillars, whose risen pillars lead on to WaitInComplete, or
 * straight to WaitInComplete, which tells the GameManager if one is found. The names given to
 * Invoke are those registered in Describe.
 */
#include "game/missions/placing_objects.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/flow/game_manager.h"

namespace cw {

void PlacingObjects::PlacingNow() {
  for (size_t i = 0; i < placingObjects.size(); ++i) {
    GameObject* part = placingObjects[i].get();
    const Transform* target = i < placingObjectsPositions.size() ? placingObjectsPositions[i].get() : nullptr;
    if (part && target) {
      Transform& t = part->transform();
      t.SetParent(nullptr, true);
      Tweens::Scale(t, kPlacedScale, animationSpeed).SetEase(Ease::Linear).SetDelay(delay);
      Tweens::Move(t, target->position(), animationSpeed).SetEase(Ease::Linear).SetDelay(delay);
      Tweens::Rotate(t, target->eulerAngles(), animationSpeed).SetEase(Ease::Linear).SetDelay(delay);
    }
    // Outside the check above, so an entry without a part or target still uses up its place in the
    // stagger. From the default 0.5 the first three entries start after 0.5, 0.7 and 0.9 s.
    delay += kDelayStep;
    // Reached for the last entry even if its part is missing; an empty list schedules nothing.
    if (i + 1 == placingObjects.size()) Invoke(raiseBigPillars ? "PlacingBigPillars" : "WaitInComplete", completTime);
  }
}

void PlacingObjects::PlacingBigPillars() {
  for (auto& pillar : biggPillars) {
    if (!pillar) continue;
    pillar->SetActive(true);
    Tweens::Scale(pillar->transform(), 1, kPillarRiseTime).SetEase(Ease::OutBounce).OnComplete([this] {
      Invoke("WaitInComplete", kPillarCompleteDelay);
    });
  }
}

void PlacingObjects::WaitInComplete() {
  if (auto* gm = world().FindObjectOfType<GameManager>()) gm->LevelComplete();
}

void PlacingObjects::Describe(TypeBuilder<PlacingObjects>& t) {
  t.Field("placingObjects", &PlacingObjects::placingObjects);
  t.Field("placingObjectsPositions", &PlacingObjects::placingObjectsPositions);
  t.Field("animationSpeed", &PlacingObjects::animationSpeed);
  t.Field("completTime", &PlacingObjects::completTime);
  t.Field("raiseBigPillars", &PlacingObjects::raiseBigPillars);
  t.Field("biggPillars", &PlacingObjects::biggPillars);
  t.Field("delay", &PlacingObjects::delay);
  t.Operation("PlacingNow", &PlacingObjects::PlacingNow);
  t.Operation("PlacingBigPillars", &PlacingObjects::PlacingBigPillars);
  t.Operation("WaitInComplete", &PlacingObjects::WaitInComplete);
}

}  // namespace cw
