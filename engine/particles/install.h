#pragma once
// Sets up particle systems and their simulation for a world.
#include "engine/core/engine_options.h"

namespace cw {

class World;

// Registers the area's component types (again is a no-op).
void RegisterParticleComponents();
// Installs the area's subsystems into `world`.
void InstallParticles(World& world, const EngineOptions& options);

}  // namespace cw
