/*
 * Start records the object's world angles; Update advances only y, by 2 degrees in a 0.02 s frame,
 * and writes all three back.
 */
#include "game/fairy/rotate.h"

#include "engine/core/world.h"

namespace cw {

void Rotate::Start() {
  angle = transform().eulerAngles();
}

void Rotate::Update() {
  angle.y += kDegreesPerSecond * world().time().deltaTime();
  transform().SetEulerAngles(angle);
}

}  // namespace cw
