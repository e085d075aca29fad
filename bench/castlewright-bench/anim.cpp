// N animated objects: each with a looping scale tween and a per-frame component that turns and
// slides it; N/10 repeating timed calls count their firings on a root component.
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "bench/castlewright-bench/figures.h"
#include "bench/castlewright-bench/workloads.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"

namespace cw::bench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kTurnDegrees = 0.02f * 180.0f / 3.14159265358979f;  // 0.02 rad
constexpr Vec3 kSlide{0.01f, 0, 0};
constexpr float kTimerPeriod = 0.5f;

// Turns its object about the parent's y axis and slides it along x, by fixed amounts each frame.
class TurnAndSlide : public Component {
 public:
  void Update() override {
    static const Quat kTurn = AngleAxis(kTurnDegrees, kUp);
    Transform& t = transform();
    t.SetLocalRotation(kTurn * t.localRotation());
    t.SetLocalPosition(t.localPosition() + kSlide);
  }
};

// Counts the firings of the timed calls aimed at it.
class FireCounter : public Component {
 public:
  void Fire() { ++fires; }
  long long fires = 0;
  static void Describe(TypeBuilder<FireCounter>& t) { t.Operation("Fire", &FireCounter::Fire); }
};

// Frames at which object 0's scale is recorded, to check the tween's curve.
constexpr std::array<int, 4> kScaleFrames{1, 6, 12, 24};

}  // namespace

int RunAnim(int objects, int frames, std::ostream& out) {
  Figure(out, "workload", "anim");
  Figure(out, "objects", static_cast<long long>(objects));
  Figure(out, "frames", static_cast<long long>(frames));
  const Span setup;
  Registry::Add<FireCounter>("FireCounter");
  Registry::Add<TurnAndSlide>("TurnAndSlide");
  World world;
  world.SetClock(std::make_unique<FixedClock>(kFrameSeconds));
  world.time().SetFixedDeltaTime(static_cast<float>(kFrameSeconds));  // one physics step per frame
  InstallEngine(world, EngineOptions{});

  FireCounter* counter = world.CreateObject("Counter")->AddComponent<FireCounter>();
  std::vector<GameObject*> cubes;
  cubes.reserve(objects);
  for (int i = 0; i < objects; ++i) {
    GameObject* o = world.CreateObject("Cube");
    o->transform().SetLocalPosition({3.0f * (i % 100), 0, 3.0f * (i / 100)});
    auto* mesh = o->AddComponent<MeshRenderer>();  // every box renderer shares one mesh
    mesh->mesh = MeshKind::Box;
    mesh->size = Vec3(2);
    o->AddComponent<TurnAndSlide>();
    Tweens::Scale(o->transform(), 1.5f, 0.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    cubes.push_back(o);
  }
  for (int i = 0; i < objects / 10; ++i) counter->InvokeRepeating("Fire", kTimerPeriod, kTimerPeriod);
  const double setupMs = setup.wallMs();

  // Each frame runs one physics step, then Update, timed calls and tweens. They touch apart
  // state (rotation and position, the counter, scale), so their order within a frame does not
  // change any figure.
  std::array<float, kScaleFrames.size()> scales{};
  const Span loop;
  for (int frame = 1; frame <= frames; ++frame) {
    world.Step();
    for (size_t k = 0; k < kScaleFrames.size(); ++k)
      if (frame == kScaleFrames[k]) scales[k] = cubes[0]->transform().localScale().x;
  }
  const double loopMs = loop.wallMs();
  const double loopCpuMs = loop.cpuMs();

  Figure(out, "loop_ms", loopMs);
  Figure(out, "loop_cpu_ms", loopCpuMs);
  Figure(out, "per_frame_cpu_ms", loopCpuMs / frames, 6);
  Figure(out, "setup_ms", setupMs);
  Figure(out, "timer_fires", counter->fires);
  Figure(out, "obj0_x", cubes[0]->transform().position().x, 5);
  Figure(out, "obj0_scale", cubes[0]->transform().localScale().x, 5);
  for (size_t k = 0; k < kScaleFrames.size(); ++k)
    if (kScaleFrames[k] <= frames) Figure(out, fmt::format("obj0_scale_frame{}", kScaleFrames[k]), scales[k], 5);
  return 0;
}

}  // namespace cw::bench
