/*
 * Flies the balloon from command flags that buttons set and trigger contacts clear. Update applies
 * climb, forward motion and sink, while FixedUpdate applies the turn. Touching the furniture
 * volume starts a chain of timed calls and tween callbacks: jump to the loading spot, open the
 * door, move the piece in, close the door, offer the start button. Touching the landing marker
 * turns the balloon to the marker's angles and completes the level after a wait.
 */
#include "game/missions/hydrogen_balloon.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/core/names.h"
#include "game/core/scene_helpers.h"
#include "game/flow/game_manager.h"
#include "game/missions/directional_arrow.h"

namespace cw {
namespace {

// Looked up at each use; the result can be null, so callers test it.
GameManager* Manager(World& world) {
  return world.FindObjectOfType<GameManager>();
}

}  // namespace

void HydrogenBalloon::Start() {
  Show(controls, true);
  // Replaces any body set in the level data, so Update moves the same transform that FixedUpdate
  // turns.
  balon = &gameObject();
}

void HydrogenBalloon::Update() {
  Transform& body = balon->transform();
  const float step = speed * world().time().deltaTime();
  // Climbing clears the sink command and sinking the climb, so a climb below the top wins.
  if (goUp && body.localPosition().y < maxHeight) {
    goDown = false;
    body.Translate(kUp * step, Space::Self);
  }
  if (goFarward) body.Translate(kForward * step, Space::Self);
  if (goDown && body.localPosition().y > minHeight) {
    goUp = false;
    body.Translate(-kUp * step, Space::Self);
  }
}

void HydrogenBalloon::FixedUpdate() {
  const float turn = trunSpeed * world().time().fixedDeltaTime();
  // Right wins when both turn buttons are held. At 200 degrees per second, a fixed step of 0.02 s
  // turns 4 degrees.
  if (trunRigh)
    transform().Rotate(kUp, turn, Space::Self);
  else if (trunLeft)
    transform().Rotate(kUp, -turn, Space::Self);
}

void HydrogenBalloon::OnTriggerEnter(Collider& other) {
  GameObject& volume = other.gameObject();
  const std::string& name = volume.name();
  if (name == kNameFurnicher) {
    // Removing the volume keeps one pick-up from being triggered twice.
    world().Destroy(&volume);
    goUp = false;
    goFarward = false;
    if (GameManager* gm = Manager(world())) gm->BlinkingScreen();
    Invoke("WaitForNewPosition", kPickUpWait);
  } else if (name == kNameInitialStop) {
    // The wait of 2 s outlasts the turn of 1 s, so the balloon is aligned before the level
    // completes.
    Invoke("LevelComplet", kLandingWait);
    Show(controls, false);
    Tweens::Rotate(transform(), volume.transform().eulerAngles(), kLandingTurnTime);
    world().Destroy(&volume);
    goFarward = goUp = goDown = false;
  } else if (name == kNameBoundary) {
    // Sink and forward end here, but a climb goes on, and the start button is offered for flying
    // on.
    goDown = false;
    goFarward = false;
    Show(btnStart, true);
    Show(btnStop, false);
  } else if (name == kNameMountain) {
    Show(controls, false);
    if (GameManager* gm = Manager(world())) gm->GameOver();
  }
}

void HydrogenBalloon::BtnStart() {
  Show(btnStop, true);
  Show(btnStart, false);
  // Starting also climbs; the climb lasts until maxHeight unless another command or contact clears
  // it.
  goUp = true;
  goFarward = true;
}

void HydrogenBalloon::BtnStop() {
  Show(btnStart, true);
  Show(btnStop, false);
  // Clears forward flight alone, so a climb under way continues to maxHeight.
  goFarward = false;
}

// First step of loading, 1.5 s after the pick-up. It moves the balloon between two calls of
// BlinkingScreen, the first made at the contact itself.
void HydrogenBalloon::WaitForNewPosition() {
  if (newPosition) {
    transform().SetPosition(newPosition->position());
    transform().SetRotation(newPosition->rotation());
  }
  if (GameManager* gm = Manager(world())) gm->BlinkingScreen();
  // Depends on the order of the children: the first one is the object switched on here.
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(true);
  Show(initialStop, true);
  // The arrow now points to the landing marker, or to nothing if none is set.
  if (auto* arrow = world().FindObjectOfType<DirectionalArrow>())
    arrow->target = initialStop ? &initialStop->transform() : nullptr;
  // Counted from the jump: the door opens from 2 to 3 s, the piece moves in from 3 to 5 s, and the
  // door closes from 5 to 6 s. Changing one of these times means checking the others.
  Invoke("PlaicingPurnicher", kLoadWait);
  Invoke("OpenDoor", kDoorWait);
}

void HydrogenBalloon::OpenDoor() {
  if (door) Tweens::LocalRotate(door->transform(), kDoorOpen, kDoorTime);
}

void HydrogenBalloon::PlaicingPurnicher() {
  // If either is missing the chain ends here and CloseDoor is not called.
  if (!purnichrer || !purnicherPosition) return;
  Transform& piece = purnichrer->transform();
  // Parented before the tweens start, so the piece belongs to the balloon from then on.
  piece.SetParent(&transform(), true);
  Tweens::Move(piece, purnicherPosition->position(), kLoadTime);
  // Both tweens last kLoadTime, so the end of the turn also marks the end of the move.
  Tweens::Rotate(piece, purnicherPosition->eulerAngles(), kLoadTime).OnComplete([this] { CloseDoor(); });
}

void HydrogenBalloon::CloseDoor() {
  if (!door) return;
  // The start button comes back once the door has shut, which keeps the player from being offered
  // take-off with it open.
  Tweens::LocalRotate(door->transform(), Vec3(0), kDoorTime).OnComplete([this] {
    Show(btnStop, false);
    Show(btnStart, true);
  });
}

void HydrogenBalloon::LevelComplet() {
  if (GameManager* gm = Manager(world())) gm->LevelComplete();
}

void HydrogenBalloon::Describe(TypeBuilder<HydrogenBalloon>& t) {
  t.Field("maxHeight", &HydrogenBalloon::maxHeight);
  t.Field("minHeight", &HydrogenBalloon::minHeight);
  t.Field("speed", &HydrogenBalloon::speed);
  t.Field("trunSpeed", &HydrogenBalloon::trunSpeed);
  t.Field("btnStart", &HydrogenBalloon::btnStart);
  t.Field("btnStop", &HydrogenBalloon::btnStop);
  t.Field("initialStop", &HydrogenBalloon::initialStop);
  t.Field("controls", &HydrogenBalloon::controls);
  t.Field("balon", &HydrogenBalloon::balon);
  t.Field("goUp", &HydrogenBalloon::goUp);
  t.Field("goDown", &HydrogenBalloon::goDown);
  t.Field("goFarward", &HydrogenBalloon::goFarward);
  t.Field("trunRigh", &HydrogenBalloon::trunRigh);
  t.Field("trunLeft", &HydrogenBalloon::trunLeft);
  t.Field("newPosition", &HydrogenBalloon::newPosition);
  t.Field("purnicherPosition", &HydrogenBalloon::purnicherPosition);
  t.Field("purnichrer", &HydrogenBalloon::purnichrer);
  t.Field("door", &HydrogenBalloon::door);
  t.Operation("BtnStart", &HydrogenBalloon::BtnStart);
  t.Operation("BtnStop", &HydrogenBalloon::BtnStop);
  t.Operation("RighPointerDown", &HydrogenBalloon::RighPointerDown);
  t.Operation("RighPointerUp", &HydrogenBalloon::RighPointerUp);
  t.Operation("LeftPointerDown", &HydrogenBalloon::LeftPointerDown);
  t.Operation("LeftPointerUp", &HydrogenBalloon::LeftPointerUp);
  t.Operation("UpPointerDown", &HydrogenBalloon::UpPointerDown);
  t.Operation("UpPointerUp", &HydrogenBalloon::UpPointerUp);
  t.Operation("DownPointerDown", &HydrogenBalloon::DownPointerDown);
  t.Operation("DownPointerUp", &HydrogenBalloon::DownPointerUp);
  // WaitForNewPosition, OpenDoor, PlaicingPurnicher and LevelComplet are also the strings passed
  // to Invoke above; rename them in both places.
  t.Operation("WaitForNewPosition", &HydrogenBalloon::WaitForNewPosition);
  t.Operation("OpenDoor", &HydrogenBalloon::OpenDoor);
  t.Operation("PlaicingPurnicher", &HydrogenBalloon::PlaicingPurnicher);
  t.Operation("CloseDoor", &HydrogenBalloon::CloseDoor);
  t.Operation("LevelComplet", &HydrogenBalloon::LevelComplet);
}

}  // namespace cw
