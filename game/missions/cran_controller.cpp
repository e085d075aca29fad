/*
 * Moves a crane one physics step at a time from three command fields that hold their value between
 * steps. Each step places the hook and base on their anchors, then turns the jib, runs the trolley
 * and scales the rope, in that order. The order carries meaning: the anchors are followed even
 * while stopMove freezes the rest, and a trolley held at its limit ends the step before the rope
 * is reached.
 */
#include "game/missions/cran_controller.h"

#include "engine/core/world.h"

namespace cw {

void CranController::Start() {
  if (startPose) {
    transform().SetPosition(startPose->position());
    transform().SetRotation(startPose->rotation());
  }
}

void CranController::FixedUpdate() {
  FollowAnchors();
  if (stopMove) return;
  Slew();
  if (!RunTrolley()) return;
  RunRope();
}

void CranController::FollowAnchors() {
  if (hook && hookPosition) hook->transform().SetPosition(hookPosition->position());
  if (base1 && basePoint) base1->transform().SetPosition(basePoint->position());
}

void CranController::Slew() {
  if (!rotatPart) return;
  const Vec3 e = rotatPart->localEulerAngles();
  // Brings the yaw into signed form so that it can be compared with a negative minimum: 350
  // becomes -10, while 180 stays 180. The field keeps the reading from before this step's turn.
  angle = e.y > 180 ? e.y - 360 : e.y;
  // The limit is tested before the turn, so the jib may pass it by less than one step.
  if (StateRotatPart == -1 && angle > minRotatePart)
    rotatPart->SetLocalEulerAngles({e.x, e.y - kSlewPerStep, e.z});
  else if (StateRotatPart == 1 && angle < maxRotatePart)
    rotatPart->SetLocalEulerAngles({e.x, e.y + kSlewPerStep, e.z});
}

bool CranController::RunTrolley() {
  if (!scrollPart || StateScroll == 0) return true;
  const float z = scrollPart->localPosition().z;
  // Scaled by the step time, so the trolley's speed is per second, whereas the jib and rope move a
  // fixed amount per step.
  const float step = kTrolleySpeed * world().time().fixedDeltaTime();
  if (StateScroll == -1) {
    // False makes FixedUpdate skip RunRope, so the rope stands still for as long as the trolley is
    // driven against this end.
    if (z <= kTrolleyMinZ) return false;
    scrollPart->Translate(-kForward * step, Space::Self);
  } else if (StateScroll == 1) {
    if (z >= kTrolleyMaxZ) return false;
    scrollPart->Translate(kForward * step, Space::Self);
  }
  return true;
}

void CranController::RunRope() {
  if (!rope) return;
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
  // The length comes from yAxis, not from the current scale; x and z are written back as read to
  // keep the rope's thickness.
  rope->transform().SetLocalScale({s.x, yAxis, s.z});
}

void CranController::Describe(TypeBuilder<CranController>& t) {
  t.Field("rotatPart", &CranController::rotatPart);
  t.Field("scrollPart", &CranController::scrollPart);
  t.Field("minRotatePart", &CranController::minRotatePart);
  t.Field("maxRotatePart", &CranController::maxRotatePart);
  t.Field("StateRotatPart", &CranController::StateRotatPart);
  t.Field("StateScroll", &CranController::StateScroll);
  t.Field("rope", &CranController::rope);
  t.Field("hook", &CranController::hook);
  t.Field("hookPosition", &CranController::hookPosition);
  t.Field("stopMove", &CranController::stopMove);
  t.Field("base1", &CranController::base1);
  t.Field("basePoint", &CranController::basePoint);
  t.Field("startPose", &CranController::startPose);
  t.Field("angle", &CranController::angle);
  t.Field("yAxis", &CranController::yAxis);
  t.Field("DownUpStat", &CranController::DownUpStat);
  t.Operation("DownPointerDown", &CranController::DownPointerDown);
  t.Operation("DownPointerUp", &CranController::DownPointerUp);
  t.Operation("UpPointerDown", &CranController::UpPointerDown);
  t.Operation("UpPointerUp", &CranController::UpPointerUp);
}

}  // namespace cw
