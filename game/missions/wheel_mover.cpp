/*
 * Turns the object about its chosen local axes every frame, by the same angle for each.
 */
#include "game/missions/wheel_mover.h"

#include "engine/core/transform.h"

namespace cw {

void WheelMover::Update() {
  // Degrees per frame, not per second: direction -1 and turnSpeed 5 give -5.
  const float degrees = direction * turnSpeed;
  if (X) transform().Rotate(kRight, degrees, Space::Self);
  if (Y) transform().Rotate(kUp, degrees, Space::Self);
  if (Z) transform().Rotate(kForward, degrees, Space::Self);
}

void WheelMover::Describe(TypeBuilder<WheelMover>& t) {
  t.Field("turnSpeed", &WheelMover::turnSpeed);
  t.Field("X", &WheelMover::X);
  t.Field("Y", &WheelMover::Y);
  t.Field("Z", &WheelMover::Z);
  t.Field("direction", &WheelMover::direction);
}

}  // namespace cw
