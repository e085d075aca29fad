/*
 * Holds the two tallies that the furnishing spots share and carries out the room's own opening and
 * closing steps. DropZone raises both counts directly, and calls RotateCamera once the last view
 * has been passed.
 */
#include "game/missions/counter.h"

#include "engine/tween/tweens.h"
#include "game/core/scene_helpers.h"

namespace cw {

void Counter::Start() {
  Show(screen, true);
}

void Counter::RotateCamera() {
  // The target is a whole rotation, so the end pose has no turn about y or z.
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
  t.Field("screen", &Counter::screen);
  t.Field("viewChanges", &Counter::viewChanges);
  t.Field("logCounts", &Counter::logCounts);
  t.Field("idleControls", &Counter::idleControls);
  t.Operation("RotateCamera", &Counter::RotateCamera);
  t.Operation("CountingCount", &Counter::CountingCount);
  t.Operation("CountingCamPosCount", &Counter::CountingCamPosCount);
}

}  // namespace cw
