#include "engine/engine.h"

#include "engine/physics/raycast.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

namespace cw {

void RegisterEngineComponents() {
  RegisterPlatformComponents();
  RegisterParticleComponents();
  RegisterRenderComponents();
  RegisterPhysicsComponents();
  RegisterUiComponents();
  RegisterCameraComponents();
  RegisterAnimComponents();
  RegisterAdServicesComponents();
}

void InstallEngine(World& world, const EngineOptions& options) {
  RegisterEngineComponents();
  // Order is frame order within each slot: window events before UI routing, renderer last.
  InstallPlatform(world, options);
  InstallUi(world, options);
  InstallPhysics(world, options);
  InstallTweens(world, options);
  InstallParticles(world, options);
  InstallAdServices(world, options);
  InstallRender(world, options);

  // A drop with no UI element under the pointer goes to the scene object under it.
  if (UiSystem* ui = UiSystem::Of(world))
    ui->SetScenePicker([&world](Vec2 px) -> GameObject* {
      const Camera* camera = Camera::Main(world);
      if (!camera) return nullptr;
      Vec3 origin, direction;
      camera->ScreenPointToRay(px, origin, direction);
      RaycastHit hit;
      return Raycast(world, origin, direction, 1000.0f, &hit, true) ? hit.object : nullptr;
    });
}

}  // namespace cw
