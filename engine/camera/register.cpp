/*
 * Enters FollowRig in the type registry under its own class name.
 */
#include "engine/camera/follow_rig.h"
#include "engine/camera/install.h"

namespace cw {

void RegisterCameraComponents() {
  Registry::Add<FollowRig>("FollowRig");
}

}  // namespace cw
