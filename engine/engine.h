#pragma once
// Sets the engine up for a world: registers every engine component type and installs the
// subsystems (window and input, UI, physics, tweens, particles, audio, ad stand-ins, renderer) in frame order.
#include "engine/adservices/install.h"
#include "engine/anim/install.h"
#include "engine/camera/install.h"
#include "engine/core/engine_options.h"
#include "engine/core/world.h"
#include "engine/particles/install.h"
#include "engine/physics/install.h"
#include "engine/platform/install.h"
#include "engine/render/install.h"
#include "engine/tween/install.h"
#include "engine/ui/install.h"

namespace cw {

// Registers every engine component type (again is a no-op).
void RegisterEngineComponents();
// Installs the engine's subsystems into `world`.
void InstallEngine(World& world, const EngineOptions& options);

}  // namespace cw
