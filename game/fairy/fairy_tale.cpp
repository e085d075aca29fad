/*
 * Drives a fairy from two independent sources. Update reads the path follower's speed and the
 * local height, and switches the animator flags and the repeating wing beat when the height
 * threshold is crossed. For an enemy, a timer checks the distance to the target and leads through
 * Firing to a delayed hiding of the whole object. Without a path follower Update does nothing, but
 * the shooting still runs.
 */
#include "game/fairy/fairy_tale.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/core/names.h"
#include "game/missions/follow_way_points.h"

namespace cw {
namespace {

// A missing Animator is tolerated, so the wings and the shooting work without one.
void SetParameter(Animator* animator, std::string_view name, bool value) {
  if (animator) animator->SetBool(name, value);
}

// Up over 2 s, then down over 0.7 s; `sign` mirrors the right wing.
void Beat(GameObject* wing, float sign) {
  if (!wing) return;
  Transform& t = wing->transform();
  // Up and down take 2.7 s together, within the 2.8 s between beats, so one beat ends before the
  // next begins.
  Tweens::LocalRotate(t, {sign * FairyTale::kWingUp, 0, 0}, FairyTale::kWingUpTime).OnComplete([&t, sign] {
    Tweens::LocalRotate(t, {sign * FairyTale::kWingDown, 0, 0}, FairyTale::kWingDownTime);
  });
}

}  // namespace

void FairyTale::Start() {
  animator = GetComponent<Animator>();
  follower_ = GetComponent<FollowWayPoints>();
  if (enemy) InvokeRepeating("CalculateDistance", 0, kCheckPeriod);
}

void FairyTale::Update() {
  if (!follower_) return;
  if (follower_->speed <= 0) {
    SetParameter(animator, kParamFlying, false);
    SetParameter(animator, kParamIdle, true);
    return;
  }
  const float y = transform().localPosition().y;
  // The grounded flag remembers the last state, so the timer and the animator change on a crossing
  // and not every frame.
  if (y >= heiht && grounded) {
    grounded = false;
    InvokeRepeating("FairyTaleWings", 0, kWingPeriod);
    SetParameter(animator, kParamFlying, true);
    SetParameter(animator, kParamWalk, false);
    Log("Flying now");
  } else if (y < heiht && !grounded) {
    grounded = true;
    CancelInvoke("FairyTaleWings");
    SetParameter(animator, kParamFlying, false);
    SetParameter(animator, kParamWalk, true);
    Log("Walking now");
  }
}

void FairyTale::CalculateDistance() {
  // Checks come every 3 s while hiding waits 5 s, so a target that stays in range from the first
  // check is shot at twice before the fairy goes.
  if (firingTarget && glm::distance(transform().position(), firingTarget->position()) <= kRange) Invoke("Firing", 0);
}

void FairyTale::Firing() {
  // With no spawn point set, the shot starts at the fairy itself.
  const Vec3 at = instaPos ? instaPos->position() : transform().position();
  world().Instantiate(bullet, at, Quat(1, 0, 0, 0), bulletParent.get());
  Invoke("DestroyNow", kHideDelay);
}

void FairyTale::DestroyNow() {
  gameObject().SetActive(false);
}

void FairyTale::FairyTaleWings() {
  Beat(leftWing.get(), 1);
  Beat(rightWing.get(), -1);
}

void FairyTale::Describe(TypeBuilder<FairyTale>& t) {
  t.Field("leftWing", &FairyTale::leftWing);
  t.Field("rightWing", &FairyTale::rightWing);
  t.Field("heiht", &FairyTale::heiht);
  t.Field("grounded", &FairyTale::grounded);
  t.Field("enemy", &FairyTale::enemy);
  t.Field("bullet", &FairyTale::bullet);
  t.Field("instaPos", &FairyTale::instaPos);
  t.Field("firingTarget", &FairyTale::firingTarget);
  t.Field("bulletParent", &FairyTale::bulletParent);
  t.Operation("CalculateDistance", &FairyTale::CalculateDistance);
  t.Operation("Firing", &FairyTale::Firing);
  t.Operation("DestroyNow", &FairyTale::DestroyNow);
  t.Operation("FairyTaleWings", &FairyTale::FairyTaleWings);
}

}  // namespace cw
