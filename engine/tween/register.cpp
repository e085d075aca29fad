/*
 * Creates the world's tween subsystem; a repeated call finds the existing one.
 */
#include "engine/tween/install.h"
#include "engine/tween/tween_system.h"

namespace cw {

void InstallTweens(World& world, const EngineOptions& /*options*/) {
  TweenSystem::Of(world);
}

}  // namespace cw
