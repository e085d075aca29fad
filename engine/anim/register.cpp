/*
 * Enters Animator in the type registry under its own class name.
 */
#include "engine/anim/animator.h"
#include "engine/anim/install.h"

namespace cw {

void RegisterAnimComponents() {
  Registry::Add<Animator>("Animator");
}

}  // namespace cw
