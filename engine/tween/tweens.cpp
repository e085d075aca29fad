/*
 * Each call here packs its target, end value and duration into a TweenRecord and hands it to the
 * TweenSystem of the target's world. Transform tweens reach Add by way of Start or MoveAxis or
 * with a record they fill further, while value tweens also move their getter and setter into
 * TweenHooks. Add pairs what the system returns with the target's id to make the Tween handle.
 * Nothing is kept here between calls, so Kill and KillAll go back to the system to end tweens.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace cw::Tweens {
namespace {

TweenRecord Record(TweenKind kind, GameObject& target, Vec3 to, float duration) {
  TweenRecord r;
  r.kind = kind;
  r.target = &target;
  r.to = to;
  r.durationUs = TweenSystem::ToUs(duration);
  return r;
}

// Finds both the world and the id through r.target, so the record must already point to a live
// object.
Tween Add(const TweenRecord& r, TweenHooks hooks = {}) {
  return Tween(TweenSystem::Of(r.target->world()).Add(r, std::move(hooks)), r.target->id());
}

Tween Start(TweenKind kind, GameObject& target, Vec3 to, float duration) {
  return Add(Record(kind, target, to, duration));
}

// The end value travels in to.x whatever the axis, and r.axis says which one it drives: LocalMoveY
// to 3 stores (3, 0, 0) with axis 1.
Tween MoveAxis(Transform& t, int axis, float value, float duration) {
  TweenRecord r = Record(TweenKind::LocalMoveAxis, t.gameObject(), Vec3(value, 0, 0), duration);
  r.axis = static_cast<uint8_t>(axis);
  return Add(r);
}

}  // namespace

Tween Move(Transform& t, Vec3 to, float duration) {
  return Start(TweenKind::Move, t.gameObject(), to, duration);
}

Tween LocalMove(Transform& t, Vec3 to, float duration) {
  return Start(TweenKind::LocalMove, t.gameObject(), to, duration);
}

Tween LocalMoveX(Transform& t, float x, float duration) {
  return MoveAxis(t, 0, x, duration);
}
Tween LocalMoveY(Transform& t, float y, float duration) {
  return MoveAxis(t, 1, y, duration);
}
Tween LocalMoveZ(Transform& t, float z, float duration) {
  return MoveAxis(t, 2, z, duration);
}

Tween Rotate(Transform& t, Vec3 eulerAngles, float duration) {
  return Start(TweenKind::Rotate, t.gameObject(), eulerAngles, duration);
}

Tween LocalRotate(Transform& t, Vec3 eulerAngles, float duration) {
  return Start(TweenKind::LocalRotate, t.gameObject(), eulerAngles, duration);
}

Tween Scale(Transform& t, float scale, float duration) {
  return Scale(t, Vec3(scale), duration);
}

Tween Scale(Transform& t, Vec3 scale, float duration) {
  return Start(TweenKind::Scale, t.gameObject(), scale, duration);
}

Tween ShakeRotation(Transform& t, float duration, Vec3 strength, float vibrato, float randomness) {
  TweenRecord r = Record(TweenKind::ShakeRotation, t.gameObject(), strength, duration);
  // At least one move out and one back.
  r.shakeSegments = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
  r.shakeRandomness = std::clamp(randomness, 0.0f, 180.0f);
  return Add(r);
}

Tween ShakeRotation(Transform& t, float duration, float strength, float vibrato, float randomness) {
  return ShakeRotation(t, duration, Vec3(strength), vibrato, randomness);
}

Tween Float(GameObject& owner, std::function<float()> getter, std::function<void(float)> setter, float to,
            float duration) {
  TweenHooks hooks;
  hooks.getFloat = std::move(getter);
  hooks.setFloat = std::move(setter);
  return Add(Record(TweenKind::Float, owner, Vec3(to, 0, 0), duration), std::move(hooks));
}

// Within this namespace the function's name hides the vector type, so the type has to be written
// cw::Vec2.
Tween Vec2(GameObject& owner, std::function<cw::Vec2()> getter, std::function<void(cw::Vec2)> setter, cw::Vec2 to,
           float duration) {
  TweenHooks hooks;
  hooks.getVec2 = std::move(getter);
  hooks.setVec2 = std::move(setter);
  return Add(Record(TweenKind::Vec2, owner, Vec3(to, 0), duration), std::move(hooks));
}

void Kill(const Tween& tween) {
  if (TweenSystem* system = tween.System()) system->Kill(tween.id());
}

int KillAll(const GameObject& target) {
  // Get may give null here, and a world without a tween system has nothing to end, so the count is
  // 0.
  TweenSystem* system = target.world().Get<TweenSystem>();
  return system ? system->KillAll(target) : 0;
}

}  // namespace cw::Tweens
