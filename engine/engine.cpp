#include "engine/engine.h"

namespace cw {

void RegisterEngineComponents() {
  RegisterPlatformComponents();
  RegisterRenderComponents();
  RegisterPhysicsComponents();
  RegisterUiComponents();
  RegisterCameraComponents();
}

void InstallEngine(World& world, const EngineOptions& options) {
  RegisterEngineComponents();
  // Order is frame order within each slot: window events before UI routing, renderer last.
  InstallPlatform(world, options);
  InstallUi(world, options);
  InstallPhysics(world, options);
  InstallTweens(world, options);
  InstallRender(world, options);
}

}  // namespace cw
