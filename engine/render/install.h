#pragma once
// Sets up rendering: meshes, cameras, lights and the renderer for a world.
#include "engine/core/engine_options.h"

namespace cw {

class World;

// Registers the area's component types (again is a no-op).
void RegisterRenderComponents();
// Installs the area's subsystems into `world`.
void InstallRender(World& world, const EngineOptions& options);

}  // namespace cw
