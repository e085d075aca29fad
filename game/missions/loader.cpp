/*
 * Runs two separate sequences. Touching the stop spot locks the vehicle and, through delayed
 * calls, pulls the camera back and starts the placement. UnloadLoader tips trailer, door and load
 * together, then a routine waits and tips them back. buildsCastle decides whether parking leads to
 * a placement and whether unloading completes the level.
 */
#include "game/missions/loader.h"

#include "engine/camera/follow_rig.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/vehicle.h"
#include "engine/tween/tweens.h"
#include "game/core/names.h"
#include "game/flow/game_manager.h"
#include "game/missions/placing_objects.h"

namespace cw {
void Loader::Start() {
  if (level2Walls) level2Walls->SetActive(true);
}

void Loader::OnTriggerEnter(Collider& other) {
  GameObject& spot = other.gameObject();
  if (spot.name() != kNameStop) return;
  // High drag brings the body to rest, and taking away control keeps the player from driving off
  // during the sequence.
  if (auto* body = GetComponent<Rigidbody>()) body->drag = kParkedDrag;
  if (auto* vehicle = GetComponent<Vehicle>()) vehicle->canControl = false;
  // The spot goes at the first contact, so parking cannot start the sequence again.
  world().Destroy(&spot);
  if (auto* gm = world().FindObjectOfType<GameManager>()) gm->BlinkingScreen();
  // Calls this class's own BlinkingScreen by its registered name, not the game manager's method of
  // the same name called just above.
  Invoke("BlinkingScreen", kStepDelay);
}

void Loader::BlinkingScreen() {
  // Ends the chain for a loader that builds nothing, so PlaingNow is not scheduled.
  if (!buildsCastle) return;
  if (auto* rig = world().FindObjectOfType<FollowRig>()) rig->closestDistance = kLevel2ClosestDistance;
  Invoke("PlaingNow", kStepDelay);
}

void Loader::PlaingNow() {
  if (auto* placing = world().FindObjectOfType<PlacingObjects>()) placing->PlacingNow();
}

void Loader::UnloadLoader() {
  // Hidden first, so a second press cannot start overlapping tweens.
  if (btnUnload) btnUnload->SetActive(false);
  if (objToUnload) Tweens::LocalRotate(objToUnload->transform(), {0, 0, -40}, kTipTime);
  if (trailer)
    Tweens::LocalRotate(trailer->transform(), {0, 90, -60}, kTipTime).SetIndependent().OnComplete([this] {
      // The return is tied to the trailer's tween: without a trailer, Emptying does not start and
      // the door and load stay tipped.
      StartRoutine(Emptying());
    });
  if (trailerDoor) Tweens::LocalRotate(trailerDoor->transform(), {0, 0, 40}, kTipTime);
}

// Brings all three parts back after a pause. Tipping takes 3 s, the pause 1.5 s and the return 3
// s, so the level completes about 7.5 s after the button press.
Routine Loader::Emptying() {
  co_await Wait(kEmptyingWait);
  if (trailer)
    Tweens::LocalRotate(trailer->transform(), {0, 90, 0}, kTipTime)
        .OnComplete([completes = buildsCastle, &w = world()] {
          if (!completes) return;
          if (auto* gm = w.FindObjectOfType<GameManager>()) gm->LevelComplete();
        });
  if (trailerDoor) Tweens::LocalRotate(trailerDoor->transform(), {0, 0, 0}, kTipTime);
  if (objToUnload) Tweens::LocalRotate(objToUnload->transform(), {0, 0, 0}, kTipTime);
}

void Loader::Describe(TypeBuilder<Loader>& t) {
  t.Field("trailer", &Loader::trailer);
  t.Field("trailerDoor", &Loader::trailerDoor);
  t.Field("objToUnload", &Loader::objToUnload);
  t.Field("btnUnload", &Loader::btnUnload);
  t.Field("level2Walls", &Loader::level2Walls);
  t.Field("buildsCastle", &Loader::buildsCastle);
  t.Field("distibuteCount", &Loader::distibuteCount);
  t.Field("level2Arrws", &Loader::level2Arrws);
  t.Operation("UnloadLoader", &Loader::UnloadLoader);
  t.Operation("BlinkingScreen", &Loader::BlinkingScreen);
  t.Operation("PlaingNow", &Loader::PlaingNow);
  t.Operation("DistributeBottles", &Loader::DistributeBottles);
  t.Operation("Unloading", &Loader::Unloading);
}

}  // namespace cw
