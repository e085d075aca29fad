#include "engine/camera/follow_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/raycast.h"

namespace cw {

void FollowRig::Describe(TypeBuilder<FollowRig>& t) {
  t.Field("target", &FollowRig::target);
  t.Field("camera", &FollowRig::camera);
  t.Field("yaw", &FollowRig::yaw);
  t.Field("pitch", &FollowRig::pitch);
  t.Field("distance", &FollowRig::distance);
  t.Field("closestDistance", &FollowRig::closestDistance);
  t.Field("sharpness", &FollowRig::sharpness);
  t.Field("wallMargin", &FollowRig::wallMargin);
  t.Field("liftPitch", &FollowRig::liftPitch);
  t.Operation("Snap", &FollowRig::Snap);
}

void FollowRig::LateUpdate() {
  // Frame-rate independent easing; a paused game (no game time) holds the camera.
  const float blend = placed_ ? 1 - std::exp(-sharpness * world().time().deltaTime()) : 1;
  if (target)
    Follow(target->position(), blend);
  else if (camera)
    Follow(pivot_ = transform().position(), blend);  // held, or moved by a tween: followed exactly
  else if (placed_)
    pivot_ = transform().position() + transform().forward() * distance_;  // moves with the camera
}

void FollowRig::Snap() {
  if (target) Follow(target->position(), 1);
}

float FollowRig::ClearDistance(Vec3 pivot, Vec3 back, float limit) const {
  auto isTarget = [&](const GameObject* o) {
    for (; o; o = o->parent())
      if (&o->transform() == target) return true;
    return false;
  };
  float travelled = 0;
  // A few tries: a hit on the target itself (the cast starts inside it) is stepped past.
  for (int i = 0; i < 4 && travelled < limit; ++i) {
    RaycastHit hit;
    if (!SphereCast(world(), pivot + back * travelled, wallMargin, back, limit - travelled, &hit)) return limit;
    if (!isTarget(hit.object)) return travelled + hit.distance;
    travelled += hit.distance + 0.05f;
  }
  return limit;
}

float FollowRig::ClearPitch() {
  // One step a frame from the last choice, so a frame costs at most two probes: up while the view
  // is blocked, down while a lower one is clear.
  constexpr float kStep = 5;
  auto clear = [&](float p) {
    return ClearDistance(pivot_, Euler({p, yaw_, 0}) * -kForward, closestDistance) >= closestDistance;
  };
  liftTarget_ = std::clamp(liftTarget_, pitch, liftPitch);
  const float lower = std::max(pitch, liftTarget_ - kStep);
  if (lower < liftTarget_ && clear(lower))
    liftTarget_ = lower;
  else if (!clear(liftTarget_))
    liftTarget_ = std::min(liftTarget_ + kStep, liftPitch);
  return liftTarget_;
}

void FollowRig::Follow(Vec3 goal, float blend) {
  if (!placed_) {
    pivot_ = goal;
    yaw_ = yaw;
  }
  pivot_ = glm::mix(pivot_, goal, blend);
  if (camera) transform().SetPosition(pivot_);
  yaw_ += DeltaAngle(yaw_, yaw) * blend;
  // Rising over a wall and settling back are eased; without a lift the pitch is the setting.
  pitch_ = liftPitch <= pitch ? pitch : placed_ ? pitch_ + (ClearPitch() - pitch_) * blend : ClearPitch();
  const Quat rotation = Euler({pitch_, yaw_, 0});
  const Vec3 back = rotation * -kForward;
  const float wanted = std::max(distance, closestDistance);
  const float allowed = std::max(std::min(wanted, ClearDistance(pivot_, back, wanted)), closestDistance);
  // In at once, so a wall never hides the target; back out smoothly.
  if (!placed_ || allowed < distance_)
    distance_ = allowed;
  else
    distance_ += (allowed - distance_) * blend;
  placed_ = true;
  Transform& view = camera ? *camera : transform();
  view.SetPosition(pivot_ + back * distance_);
  view.SetRotation(rotation);
}

}  // namespace cw
