#pragma once
// Sets up tweens for a world.
#include "engine/core/engine_options.h"

namespace cw {

class World;

// Installs the area's subsystems into `world`.
void InstallTweens(World& world, const EngineOptions& options);

}  // namespace cw
