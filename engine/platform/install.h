#pragma once
// Sets up the platform: window events, the device, audio for a world.
#include "engine/core/engine_options.h"

namespace cw {

class World;

// Registers the area's component types (again is a no-op).
void RegisterPlatformComponents();
// Installs the area's subsystems into `world`.
void InstallPlatform(World& world, const EngineOptions& options);

}  // namespace cw
