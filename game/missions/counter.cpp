/*
 * Keeps two plain tallies that have no limits of their own: each drop spot raises them directly,
 * decides what a total means, and asks for the final camera tilt. On start it shows the screen
 * belonging to level 7 or 8; at other levels neither screen is touched.
 */
#include "game/missions/counter.h"

#include "engine/tween/tweens.h"
#include "game/core/preferences.h"
#include "game/core/scene_helpers.h"

namespace cw {

void Counter::Start() {
  const int level = Preferences::Instance().Level();
  if (level == 7)
    Show(level7Screen, true);
  else if (level == 8)
    Show(level8Screen, true);
}

void Counter::RotateCamera() {
  if (myCam) Tweens::Rotate(myCam->transform(), Vec3(kEndTilt, 0, 0), kEndTiltTime);
}

void Counter::CountingCount() {
  ++count;
}

void Counter::CountingCamPosCount() {
  ++camPosCount;
}

void Counter::Describe(TypeBuilder<Counter>& t) {
  t.Field("count", &Counter::count);
  t.Field("camPosCount", &Counter::camPosCount);
  t.Field("myCam", &Counter::myCam);
  t.Field("level7Screen", &Counter::level7Screen);
  t.Field("level8Screen", &Counter::level8Screen);
  t.Operation("RotateCamera", &Counter::RotateCamera);
  t.Operation("CountingCount", &Counter::CountingCount);
  t.Operation("CountingCamPosCount", &Counter::CountingCamPosCount);
}

}  // namespace cw
