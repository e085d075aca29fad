#pragma once
// Sets up physics: colliders, rigid bodies, vehicles and the physics world for a world.
#include "engine/core/engine_options.h"

namespace cw {

class World;

// Registers the area's component types (again is a no-op).
void RegisterPhysicsComponents();
// Installs the area's subsystems into `world`.
void InstallPhysics(World& world, const EngineOptions& options);

}  // namespace cw
