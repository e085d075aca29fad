#include "game/flow/stay_awake.h"

#include "engine/core/keep_first.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"

namespace cw {

void StayAwake::Awake() {
  // The device does not dim or lock while the game runs, whichever object keeps running.
  if (Device* device = Device::Of(world())) device->SetKeepAwake(true);
  KeepFirst(*this);
}

void StayAwake::Describe(TypeBuilder<StayAwake>&) {}

}  // namespace cw
