/*
 * Flies forward along its own heading and bends that heading towards a building found by tag, by a
 * limited angle per frame. FindTarget runs in Awake and then on a timer, and Update steers by the
 * target it leaves behind. Contact with a tagged building ends the flight, whether or not it was
 * the target.
 */
#include "game/fairy/bee.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/names.h"

namespace cw {

void Bee::Awake() {
  FindTarget();
}

void Bee::Start() {
  InvokeRepeating("FindTarget", 0, kSearchPeriod);
}

void Bee::FindTarget() {
  target = world().FindWithTag(kTagBuilding);
}

void Bee::Update() {
  Transform& t = transform();
  const float dt = world().time().deltaTime();
  t.SetPosition(t.position() + t.forward() * (speed * dt));
  // A struck building is gone until the next search finds another.
  if (!target || target->IsDestroyed() || !target->activeInHierarchy()) return;

  const Vec3 toTarget = target->transform().position() - t.position();
  if (glm::length(toTarget) < 1e-6f) return;
  const Vec3 heading = t.forward();
  const Vec3 wanted = glm::normalize(toTarget);
  // Rounding can push the dot product just past 1, where acos gives NaN.
  const float angle = std::acos(std::clamp(glm::dot(heading, wanted), -1.0f, 1.0f));
  const float turn = turnSpeed * dt;
  Vec3 next = wanted;
  // At turnSpeed 1 and a 0.02 s frame the limit is 0.02 radians; a smaller angle is closed at
  // once, so the turn does not overshoot.
  if (angle > turn) {
    Vec3 axis = glm::cross(heading, wanted);
    if (glm::length(axis) < 1e-6f) axis = t.up();  // straight away from it: turn over the top
    next = glm::angleAxis(turn, glm::normalize(axis)) * heading;
  }
  t.SetRotation(LookRotation(next, kUp));
}

void Bee::OnTriggerEnter(Collider& other) {
  GameObject& struck = other.gameObject();
  // The second check keeps a bee that is already spent from taking another building.
  if (!struck.CompareTag(kTagBuilding) || gameObject().IsDestroyed()) return;
  const Vec3 at = struck.transform().position();
  world().Destroy(&struck);
  world().Destroy(&gameObject());
  world().Instantiate(destroyBody, at, Quat(1, 0, 0, 0));
}

void Bee::Describe(TypeBuilder<Bee>& t) {
  t.Field("speed", &Bee::speed);
  t.Field("turnSpeed", &Bee::turnSpeed);
  t.Field("destroyBody", &Bee::destroyBody);
  t.Operation("FindTarget", &Bee::FindTarget);
}

}  // namespace cw
