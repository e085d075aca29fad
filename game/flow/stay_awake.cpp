#include "game/flow/stay_awake.h"

#include "engine/core/world.h"

namespace cw {

bool StayAwake::created = false;

void StayAwake::Awake() {
  if (created) {
    world().Destroy(&gameObject());
  } else {
    world().DontDestroyOnLoad(&gameObject());
    created = true;
    survivor_ = true;
  }
}

void StayAwake::OnDestroy() {
  if (survivor_) created = false;
}

void StayAwake::Describe(TypeBuilder<StayAwake>&) {}

}  // namespace cw
