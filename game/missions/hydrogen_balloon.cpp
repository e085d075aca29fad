#include "game/missions/hydrogen_balon.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/core/names.h"
#include "game/core/scene_helpers.h"
#include "game/flow/game_manager.h"
#include "game/missions/directional_arrwo.h"

namespace cw {
namespace {

GameManager* Manager() {
  return FindObjectOfType<GameManager>();
}

}  // namespace

void HydrogenBalon::Start() {
  Show(controls, true);
  balon = &gameObject();
}

void HydrogenBalon::Update() {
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

void HydrogenBalon::FixedUpdate() {
  const float turn = trunSpeed * world().time().fixedDeltaTime();
  if (trunRigh)
    transform().Rotate(kUp, turn, Space::Self);
  else if (trunLeft)
    transform().Rotate(kUp, -turn, Space::Self);
}

void HydrogenBalon::OnTriggerEnter(Collider& other) {
  GameObject& volume = other.gameObject();
  const std::string& name = volume.name();
  if (name == kNameFurnicher) {
    world().Destroy(&volume);
    goUp = false;
    goFarward = false;
    if (GameManager* gm = Manager()) gm->BlinkingScreen();
    Invoke("WaitForNewPosition", kPickUpWait);
  } else if (name == kNameInitialStop) {
    Invoke("LevelComplet", kLandingWait);
    Show(controls, false);
    Tweens::Rotate(transform(), volume.transform().eulerAngles(), kLandingTurnTime);
    world().Destroy(&volume);
    goFarward = goUp = goDown = false;
  } else if (name == kNameBoundary) {
    goDown = false;
    goFarward = false;
    Show(btnStart, true);
    Show(btnStop, false);
  } else if (name == kNameMountain) {
    Show(controls, false);
    if (GameManager* gm = Manager()) gm->GameOver();
  }
}

void HydrogenBalon::BtnStart() {
  Show(btnStop, true);
  Show(btnStart, false);
  goUp = true;
  goFarward = true;
}

void HydrogenBalon::BtnStop() {
  Show(btnStart, true);
  Show(btnStop, false);
  goFarward = false;
}

void HydrogenBalon::WaitForNewPosition() {
  if (newPosition) {
    transform().SetPosition(newPosition->position());
    transform().SetRotation(newPosition->rotation());
  }
  if (GameManager* gm = Manager()) gm->BlinkingScreen();
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(true);
  Show(initialStop, true);
  if (auto* arrow = FindObjectOfType<DirectionalArrwo>())
    arrow->target = initialStop ? &initialStop->transform() : nullptr;
  Invoke("PlaicingPurnicher", kLoadWait);
  Invoke("OpenDoor", kDoorWait);
}

void HydrogenBalon::OpenDoor() {
  if (door) Tweens::LocalRotate(door->transform(), kDoorOpen, kDoorTime);
}

void HydrogenBalon::PlaicingPurnicher() {
  if (!purnichrer || !purnicherPosition) return;
  Transform& piece = purnichrer->transform();
  piece.SetParent(&transform(), true);
  Tweens::Move(piece, purnicherPosition->position(), kLoadTime);
  Tweens::Rotate(piece, purnicherPosition->eulerAngles(), kLoadTime).OnComplete([this] { CloseDoor(); });
}

void HydrogenBalon::CloseDoor() {
  if (!door) return;
  Tweens::LocalRotate(door->transform(), Vec3(0), kDoorTime).OnComplete([this] {
    Show(btnStop, false);
    Show(btnStart, true);
  });
}

void HydrogenBalon::LevelComplet() {
  if (GameManager* gm = Manager()) gm->LevelComplete();
}

void HydrogenBalon::Describe(TypeBuilder<HydrogenBalon>& t) {
  t.Field("maxHeight", &HydrogenBalon::maxHeight);
  t.Field("minHeight", &HydrogenBalon::minHeight);
  t.Field("speed", &HydrogenBalon::speed);
  t.Field("trunSpeed", &HydrogenBalon::trunSpeed);
  t.Field("btnStart", &HydrogenBalon::btnStart);
  t.Field("btnStop", &HydrogenBalon::btnStop);
  t.Field("initialStop", &HydrogenBalon::initialStop);
  t.Field("controls", &HydrogenBalon::controls);
  t.Field("balon", &HydrogenBalon::balon);
  t.Field("goUp", &HydrogenBalon::goUp);
  t.Field("goDown", &HydrogenBalon::goDown);
  t.Field("goFarward", &HydrogenBalon::goFarward);
  t.Field("trunRigh", &HydrogenBalon::trunRigh);
  t.Field("trunLeft", &HydrogenBalon::trunLeft);
  t.Field("newPosition", &HydrogenBalon::newPosition);
  t.Field("purnicherPosition", &HydrogenBalon::purnicherPosition);
  t.Field("purnichrer", &HydrogenBalon::purnichrer);
  t.Field("door", &HydrogenBalon::door);
  t.Operation("BtnStart", &HydrogenBalon::BtnStart);
  t.Operation("BtnStop", &HydrogenBalon::BtnStop);
  t.Operation("RighPointerDown", &HydrogenBalon::RighPointerDown);
  t.Operation("RighPointerUp", &HydrogenBalon::RighPointerUp);
  t.Operation("LeftPointerDown", &HydrogenBalon::LeftPointerDown);
  t.Operation("LeftPointerUp", &HydrogenBalon::LeftPointerUp);
  t.Operation("UpPointerDown", &HydrogenBalon::UpPointerDown);
  t.Operation("UpPointerUp", &HydrogenBalon::UpPointerUp);
  t.Operation("DownPointerDown", &HydrogenBalon::DownPointerDown);
  t.Operation("DownPointerUp", &HydrogenBalon::DownPointerUp);
  t.Operation("WaitForNewPosition", &HydrogenBalon::WaitForNewPosition);
  t.Operation("OpenDoor", &HydrogenBalon::OpenDoor);
  t.Operation("PlaicingPurnicher", &HydrogenBalon::PlaicingPurnicher);
  t.Operation("CloseDoor", &HydrogenBalon::CloseDoor);
  t.Operation("LevelComplet", &HydrogenBalon::LevelComplet);
}

}  // namespace cw
