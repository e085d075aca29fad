/*
 * Turns the commands of the axis relay and the rope buttons into crane motion, one physics step at
 * a time. The commands are plain fields that stay in force until rewritten, so a held button keeps
 * the rope moving without further events. FixedUpdate runs the parts in a fixed order, in which
 * the Hook's freeze stops everything but the anchor following, and a trolley pushed against its
 * limit also holds the rope.
 */
#include "game/missions/crane_controller.h"

#include "engine/core/world.h"

namespace cw {

void CraneController::Start() {
  if (startPose) {
    transform().SetPosition(startPose->position());
    transform().SetRotation(startPose->rotation());
  }
}

void CraneController::FixedUpdate() {
  FollowAnchors();
  if (stopMove) return;
  Slew();
  if (!RunTrolley()) return;
  RunRope();
}

void CraneController::FollowAnchors() {
  if (hook && hookPosition) hook->transform().SetPosition(hookPosition->position());
  if (base1 && basePoint) base1->transform().SetPosition(basePoint->position());
}

void CraneController::Slew() {
  if (!rotatPart) return;
  const Vec3 e = rotatPart->localEulerAngles();
  // Yaw above 180 is taken as negative, so 330 reads as -30 and can be tested against
  // minRotatePart. With a maximum of 45, a reading of 44.8 still allows a turn to 45.2, and the
  // next step refuses.
  angle = e.y > 180 ? e.y - 360 : e.y;
  // The limit is tested before the turn, so the jib may pass it by less than one step.
  if (StateRotatPart == -1 && angle > minRotatePart)
    rotatPart->SetLocalEulerAngles({e.x, e.y - kSlewPerStep, e.z});
  else if (StateRotatPart == 1 && angle < maxRotatePart)
    rotatPart->SetLocalEulerAngles({e.x, e.y + kSlewPerStep, e.z});
}

bool CraneController::RunTrolley() {
  if (!scrollPart || StateScroll == 0) return true;
  const float z = scrollPart->localPosition().z;
  // At 5 units per second the full travel from z 1 to z 7 takes about 1.2 seconds, whatever the
  // physics rate.
  const float step = kTrolleySpeed * world().time().fixedDeltaTime();
  if (StateScroll == -1) {
    if (z <= kTrolleyMinZ) return false;
    scrollPart->Translate(-kForward * step, Space::Self);
  } else if (StateScroll == 1) {
    if (z >= kTrolleyMaxZ) return false;
    scrollPart->Translate(kForward * step, Space::Self);
  }
  return true;
}

void CraneController::RunRope() {
  if (!rope) return;
  // Starting from yAxis 0.1, shortening is refused at once and the first lengthening step gives
  // 0.11; the full range up to 0.85 takes about 75 steps.
  if (DownUpStat == 1) {
    if (yAxis <= kRopeMin) return;
    yAxis -= kRopePerStep;
  } else if (DownUpStat == -1) {
    if (yAxis >= kRopeMax) return;
    yAxis += kRopePerStep;
  } else {
    return;
  }
  const Vec3 s = rope->transform().localScale();
  // Scale is written only on a step that moves the rope, so the rope keeps its scene scale until
  // the first accepted command.
  rope->transform().SetLocalScale({s.x, yAxis, s.z});
}

void CraneController::Describe(TypeBuilder<CraneController>& t) {
  t.Field("rotatPart", &CraneController::rotatPart);
  t.Field("scrollPart", &CraneController::scrollPart);
  t.Field("minRotatePart", &CraneController::minRotatePart);
  t.Field("maxRotatePart", &CraneController::maxRotatePart);
  t.Field("StateRotatPart", &CraneController::StateRotatPart);
  t.Field("StateScroll", &CraneController::StateScroll);
  t.Field("rope", &CraneController::rope);
  t.Field("hook", &CraneController::hook);
  t.Field("hookPosition", &CraneController::hookPosition);
  t.Field("stopMove", &CraneController::stopMove);
  t.Field("base1", &CraneController::base1);
  t.Field("basePoint", &CraneController::basePoint);
  t.Field("startPose", &CraneController::startPose);
  t.Field("angle", &CraneController::angle);
  t.Field("yAxis", &CraneController::yAxis);
  t.Field("DownUpStat", &CraneController::DownUpStat);
  t.Operation("DownPointerDown", &CraneController::DownPointerDown);
  t.Operation("DownPointerUp", &CraneController::DownPointerUp);
  t.Operation("UpPointerDown", &CraneController::UpPointerDown);
  t.Operation("UpPointerUp", &CraneController::UpPointerUp);
}

}  // namespace cw
