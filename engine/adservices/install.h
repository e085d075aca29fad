#pragma once
// Sets up the local stand-ins for the ad services and the analytics back end for a world.
#include "engine/core/engine_options.h"

namespace cw {

class World;

// Registers the area's component types (again is a no-op).
void RegisterAdServicesComponents();
// Installs the area's subsystems into `world`.
void InstallAdServices(World& world, const EngineOptions& options);

}  // namespace cw
