#pragma once
// Starting tweens. Each call starts one tween at once on the target's world and returns its handle
// for chained settings (tween.h). Defaults: ease OutQuad, no delay, one play, game time.
//
//   Tweens::Scale(button, 0.9f, 0.4f).OnComplete([&] { Tweens::Scale(button, 1, 0.4f); });
//
// The start value is read when the tween starts (after its delay). A zero-length tween sets its
// end value at once and completes on the next tween update. Tweens of one target run side by side;
// none cancels another. A tween ends silently when its target object is destroyed or its scene is left.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace cw::Tweens {

// World position to `to`.
Tween Move(Transform& t, Vec3 to, float duration);
// Local position to `to`.
Tween LocalMove(Transform& t, Vec3 to, float duration);
// One local position axis; the other axes stay free for other tweens.
Tween LocalMoveX(Transform& t, float x, float duration);
Tween LocalMoveY(Transform& t, float y, float duration);
Tween LocalMoveZ(Transform& t, float z, float duration);
// World rotation to Euler angles (degrees), the shortest way.
Tween Rotate(Transform& t, Vec3 eulerAngles, float duration);
// Local rotation to Euler angles (degrees), the shortest way.
Tween LocalRotate(Transform& t, Vec3 eulerAngles, float duration);
// Local scale, uniform or per axis.
Tween Scale(Transform& t, float scale, float duration);
Tween Scale(Transform& t, Vec3 scale, float duration);
// Shakes the local rotation about its start and ends back on it: `strength` degrees at first
// (per axis, or the same for all), fading out; `vibrato` moves per second; `randomness` (0..180)
// degrees of spread between one move's direction and the next (0: straight back and forth).
Tween ShakeRotation(Transform& t, float duration, Vec3 strength, float vibrato, float randomness);
Tween ShakeRotation(Transform& t, float duration, float strength, float vibrato, float randomness);
// Any value through a getter and a setter; the tween ends with `owner`, which must outlive what
// the getter and setter touch.
Tween Float(GameObject& owner, std::function<float()> getter, std::function<void(float)> setter, float to,
            float duration);
Tween Vec2(GameObject& owner, std::function<cw::Vec2()> getter, std::function<void(cw::Vec2)> setter, cw::Vec2 to,
           float duration);

// Ends a tween without completing it; nothing happens for an ended one.
void Kill(const Tween& tween);
// Ends every tween driving `target` without completing them; returns how many.
int KillAll(const GameObject& target);

}  // namespace cw::Tweens
