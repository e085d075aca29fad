// Frame time of the software (llvmpipe) renderer: one 1280x720 frame of 2,000 boxes in 20
// materials, with the sun's shadow map, sky, fog and 4x MSAA, offscreen. Reports draw calls.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_texture.h"
#include "engine/render/renderer.h"

namespace cw {
namespace {

// Material colours, box heights and turns all come from the one world generator, so an extra draw
// early in this function shifts the values of everything built after it.
void BuildBoxField(World& world) {
  GameObject* cam = world.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->farClip = 400;
  cam->transform().SetPosition({0, 28, -52});
  cam->transform().LookAt({0, 0, 4});
  GameObject* sun = world.CreateObject("Sun");
  sun->AddComponent<Light>()->shadowDistance = 90;
  sun->transform().SetEulerAngles({50, 30, 0});

  // Half plain colours, half patterns.
  std::vector<std::shared_ptr<Material>> materials;
  Random& random = world.random();
  for (int i = 0; i < 20; ++i) {
    auto m = std::make_shared<Material>();
    m->color = Color(random.Range(0.4f, 1.0f), random.Range(0.4f, 1.0f), random.Range(0.4f, 1.0f), 1);
    if (i % 2) {
      // Only odd i get here, so i / 2 gives 0, 1, 2 up to 9 and walks the pattern list in order,
      // wrapping if it holds fewer than ten names.
      const std::string& pattern = PatternNames()[i / 2 % PatternNames().size()];
      Color a, b;
      DefaultPatternColors(pattern, a, b);
      m->texture = MakePattern(pattern, a, b);
    }
    materials.push_back(m);
  }
  GameObject* ground = world.CreateObject("Ground");
  auto* plane = ground->AddComponent<MeshRenderer>();
  plane->mesh = MeshKind::Plane;
  plane->size = Vec3(200, 1, 200);
  plane->color = Color(0.55f, 0.85f, 0.45f, 1);
  for (int i = 0; i < 2000; ++i) {
    GameObject* o = world.CreateObject("Box");
    const float h = random.Range(0.5f, 2.5f);
    // The integer parts make a grid of 50 columns by 40 rows: box 0 lies at x -40, z -32 and box
    // 1999 at x 38.4, z 30.4. With y at half the height, a centred box rests on y = 0.
    o->transform().SetPosition({(i % 50 - 25) * 1.6f, h / 2, (i / 50 - 20) * 1.6f});
    o->transform().SetEulerAngles({0, random.Range(0.0f, 90.0f), 0});
    auto* r = o->AddComponent<MeshRenderer>();
    r->size = Vec3(1, h, 1);
    r->SetMaterial(materials[i % 20]);
  }
}

void BM_Frame2000Boxes1280x720(benchmark::State& state) {
  World world;
  world.screen().width = 1280;
  world.screen().height = 720;
  RegisterRenderComponents();
  EngineOptions options;
  options.headless = true;
  options.render = true;
  InstallRender(world, options);
  Renderer* renderer = FindRenderer(world);
  if (!renderer) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  BuildBoxField(world);
  // The finish after these frames drains their queued work, which would otherwise be charged to
  // the first timed iteration.
  for (int i = 0; i < 3; ++i) renderer->RenderFrame();  // uploads and warm-up
  glFinish();
  for (auto _ : state) {
    renderer->RenderFrame();
    glFinish();  // count the rasterising, not just the queuing
  }
  // The world is never stepped here, so the boxes stay put and the last frame's figures can stand
  // for the whole run.
  state.counters["drawCalls"] = renderer->stats().drawCalls;
  state.counters["batches"] = renderer->stats().batches;
  state.counters["instances"] = renderer->stats().instances;
}
// Wall time is measured because llvmpipe rasterises on worker threads, whose work the main
// thread's CPU time would miss.
BENCHMARK(BM_Frame2000Boxes1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace cw

BENCHMARK_MAIN();
