#include "game/flow/stay_awake.h"

#include "engine/core/world.h"
#include "engine/platform/device.h"

namespace cw {

bool StayAwake::created = false;

void StayAwake::Awake() {
  // The device does not dim or lock while the game runs, whichever object keeps running.
  if (Device* device = Device::Of(world())) device->SetKeepAwake(true);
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
