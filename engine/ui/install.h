#pragma once
// Sets up the UI: canvases, controls and pointer routing for a world.
#include "engine/core/engine_options.h"

namespace cw {

class World;

// Registers the area's component types (again is a no-op).
void RegisterUiComponents();
// Installs the area's subsystems into `world`.
void InstallUi(World& world, const EngineOptions& options);

}  // namespace cw
