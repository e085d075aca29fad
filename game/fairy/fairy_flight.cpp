/*
 * Each physics step turns the input axes into a wanted velocity, moves the current velocity part
 * of the way there, limits it near the edges of the box and applies it to the rigid body, or to
 * the transform when there is none. The yaw is kept apart in heading_ and follows the limited
 * velocity.
 */
#include "game/fairy/fairy_flight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

namespace cw {

void FairyFlight::Start() {
  const Transform& turned = model ? *model : transform();
  // Begins from the yaw set in the scene, so the model does not swing round from 0.
  heading_ = turned.eulerAngles().y;
}

Vec3 FairyFlight::Wanted() const {
  const Input& input = world().input();
  Vec2 stick(input.GetAxis(axisX), input.GetAxis(axisY));
  // A full diagonal (1, 1) has length 1.41; scaling it to 1 keeps it no faster than a straight
  // push.
  if (glm::length(stick) > 1) stick = glm::normalize(stick);
  float yaw = 0;
  if (view) {
    const Vec3 f = view->forward();
    // A view pointing straight up or down has no ground heading, so yaw stays 0.
    if (f.x != 0 || f.z != 0) yaw = glm::degrees(std::atan2(f.x, f.z));
  }
  const Quat heading = AngleAxis(yaw, kUp);
  const Vec3 flat = heading * (kRight * stick.x + kForward * stick.y) * speed;
  const float lift = std::clamp(input.GetAxis(axisClimb) - input.GetAxis(axisDescend), -1.f, 1.f);
  return flat + kUp * (lift * climbSpeed);
}

Vec3 FairyFlight::KeepInside(Vec3 position, Vec3 v) const {
  const Vec3 half = areaSize * 0.5f;
  for (int i = 0; i < 3; ++i) {
    const float low = position[i] - (areaCenter[i] - half[i]);
    const float high = (areaCenter[i] + half[i]) - position[i];
    // One unit from an edge with softness 2.5, speed towards it is multiplied by 0.4; motion away
    // from it is untouched.
    if (v[i] < 0) v[i] *= std::clamp(low / edgeSoftness, 0.f, 1.f);
    if (v[i] > 0) v[i] *= std::clamp(high / edgeSoftness, 0.f, 1.f);
    // Pushed out by something else: drift back in.
    if (low < 0) v[i] = std::max(v[i], -low);
    // One unit outside, the inward speed is at least 1 per second, and this minimum shrinks as the
    // gap closes.
    if (high < 0) v[i] = std::min(v[i], high);
  }
  return v;
}

void FairyFlight::FixedUpdate() {
  const float dt = world().time().fixedDeltaTime();
  auto* body = GetComponent<Rigidbody>();
  const Vec3 current = body ? body->velocity() : velocity_;
  // The exponential keeps the response independent of the step length: acceleration 4 and a 0.02 s
  // step close about 7.7% of the gap.
  Vec3 v = current + (Wanted() - current) * (1 - std::exp(-acceleration * dt));
  v = KeepInside(transform().position(), v);
  velocity_ = v;
  if (body)
    body->SetVelocity(v);
  else
    transform().SetPosition(transform().position() + v * dt);

  // Face where it flies over the ground; hovering keeps the last heading.
  const Vec2 flat(v.x, v.z);
  if (glm::length(flat) > 0.2f)
    heading_ += DeltaAngle(heading_, glm::degrees(std::atan2(flat.x, flat.y))) * (1 - std::exp(-turnSpeed * dt));
  Transform& turned = model ? *model : transform();
  turned.SetRotation(AngleAxis(heading_, kUp));
}

void FairyFlight::Describe(TypeBuilder<FairyFlight>& t) {
  t.Field("axisX", &FairyFlight::axisX);
  t.Field("axisY", &FairyFlight::axisY);
  t.Field("axisClimb", &FairyFlight::axisClimb);
  t.Field("axisDescend", &FairyFlight::axisDescend);
  t.Field("speed", &FairyFlight::speed);
  t.Field("climbSpeed", &FairyFlight::climbSpeed);
  t.Field("acceleration", &FairyFlight::acceleration);
  t.Field("turnSpeed", &FairyFlight::turnSpeed);
  t.Field("model", &FairyFlight::model);
  t.Field("view", &FairyFlight::view);
  t.Field("areaCenter", &FairyFlight::areaCenter);
  t.Field("areaSize", &FairyFlight::areaSize);
  t.Field("edgeSoftness", &FairyFlight::edgeSoftness);
}

}  // namespace cw
