/*
 * Turns its own transform toward the target every frame, and stays as it is without one.
 */
#include "game/missions/directional_arrwo.h"

#include "engine/core/transform.h"

namespace cw {

void DirectionalArrwo::Update() {
  if (target) transform().LookAt(target->position(), kUp);
}

void DirectionalArrwo::Describe(TypeBuilder<DirectionalArrwo>& t) {
  t.Field("target", &DirectionalArrwo::target);
}

}  // namespace cw
