#pragma once
// Sets the engine up for a world: registers every engine component type and installs the
// subsystems (window and input, UI, physics, tweens, audio, renderer) in frame order.
#include <string>

#include "engine/core/world.h"

namespace cw {

struct EngineOptions {
  bool headless = true;  // no window; frames advance by a fixed time
  bool render = false;   // draw frames (a window, or offscreen when headless, for screenshots)
  std::string dataDir;   // where the preference store lives; empty: the default folder
  std::string platform;  // "android", "ios" or "other"; empty: this machine's
};

// Registers every engine component type (again is a no-op).
void RegisterEngineComponents();
// Installs the engine's subsystems into `world`.
void InstallEngine(World& world, const EngineOptions& options);

// Per area; each lives in its area's register.cpp.
void RegisterPlatformComponents();
void RegisterRenderComponents();
void RegisterPhysicsComponents();
void RegisterUiComponents();
void RegisterCameraComponents();
void RegisterAnimComponents();
void InstallPlatform(World& world, const EngineOptions& options);
void InstallUi(World& world, const EngineOptions& options);
void InstallPhysics(World& world, const EngineOptions& options);
void InstallTweens(World& world, const EngineOptions& options);
void InstallRender(World& world, const EngineOptions& options);

}  // namespace cw
