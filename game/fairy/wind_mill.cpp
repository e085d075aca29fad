/*
 * Turns the object each frame by speed times the frame time: the default 50 gives 1 degree in 0.02
 * s.
 */
#include "game/fairy/wind_mill.h"

#include "engine/core/world.h"

namespace cw {

void WindMill::Update() {
  transform().Rotate(isWheel ? kRight : kForward, speed * world().time().deltaTime(), Space::Self);
}

void WindMill::Describe(TypeBuilder<WindMill>& t) {
  t.Field("isWheel", &WindMill::isWheel);
  t.Field("speed", &WindMill::speed);
}

}  // namespace cw
