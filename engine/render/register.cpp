/*
 * Makes the render components known by name and gives a world its window and renderer.
 */
#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/camera_look.h"
#include "engine/render/install.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace cw {

void RegisterRenderComponents() {
  Registry::Add<MeshRenderer>("MeshRenderer");
  Registry::Add<Camera>("Camera");
  Registry::Add<CameraLook>("CameraLook");
  Registry::Add<Light>("Light");
}

void InstallRender(World& world, const EngineOptions& options) {
  if (!options.render) return;
  Window* window = nullptr;
  try {
    WindowOptions w;
    w.offscreen = options.headless;
    // The window comes first, since the renderer is built on it. A headless run gets both too,
    // with the window offscreen.
    window = &world.AddSubsystem<Window>(world, w);
    std::optional<QualityTier> tier;
    // An unknown name leaves tier empty, just as "auto" does.
    if (!ParseQualityTier(options.quality, tier))
      Warn("render quality '" + options.quality + "' is unknown; choosing one");
    world.AddSubsystem<Renderer>(world, *window, tier);
  } catch (const std::runtime_error& e) {
    // The error stops here, so the world carries on without a picture.
    Warn(std::string("nothing will be drawn: ") + e.what());
  }
}

}  // namespace cw
