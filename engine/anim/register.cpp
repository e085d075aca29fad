#include "engine/anim/animator.h"
#include "engine/engine.h"

namespace cw {

void RegisterAnimComponents() {
  Registry::Add<Animator>("Animator");
}

}  // namespace cw
