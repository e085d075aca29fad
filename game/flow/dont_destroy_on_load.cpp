/*
 * The static flag created is shared by all instances: Awake keeps the object that finds it clear
 * and destroys those that find it set.
 */
#include "game/flow/dont_destroy_on_load.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace cw {

bool DontDestroyOnLoad::created = false;

void DontDestroyOnLoad::Awake() {
  Log("Dont destroy : " + gameObject().name());
  if (created) {
    world().Destroy(&gameObject());
    return;
  }
  world().DontDestroyOnLoad(&gameObject());
  created = true;
  survivor_ = true;
}

void DontDestroyOnLoad::OnDestroy() {
  // A destroyed copy must leave the flag set, as the survivor still exists.
  if (survivor_) created = false;
}

void DontDestroyOnLoad::Describe(TypeBuilder<DontDestroyOnLoad>&) {}

}  // namespace cw
