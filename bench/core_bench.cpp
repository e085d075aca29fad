// Engine core costs: per-frame updates, pending timed calls, world positions in deep hierarchies,
// references resolved through their world, tearing down a world of tracked components, destroying
// many roots or siblings in one frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/destroy_timing.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace cw {
namespace {

class Spinner : public Component {
 public:
  void Update() override { transform().SetLocalPosition(transform().localPosition() + Vec3(0.01f, 0, 0)); }
  void Tick() { ++ticks; }
  int ticks = 0;
  static void Describe(TypeBuilder<Spinner>& t) { t.Operation("Tick", &Spinner::Tick); }
};

void FrameOfUpdatingComponents(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("o")->AddComponent<Spinner>();
  world.Step();
  for (auto _ : state) world.Step();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(FrameOfUpdatingComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

// Each use of a reference finds its object through the table of live worlds: the cost per use,
// over references to objects spread through a world of N.
void ResolveReferences(benchmark::State& state) {
  World world;
  std::vector<Ref<Spinner>> refs;
  for (int i = 0; i < state.range(0); ++i) refs.emplace_back(world.CreateObject("o")->AddComponent<Spinner>());
  for (auto _ : state)
    for (const Ref<Spinner>& r : refs) benchmark::DoNotOptimize(r.get());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ResolveReferences)->Arg(1000)->Arg(100000);

void PendingTimedCalls(benchmark::State& state) {
  Registry::Add<Spinner>("Spinner");
  World world;
  Spinner* s = world.CreateObject("timers")->AddComponent<Spinner>();
  s->SetEnabled(false);  // only the timed calls cost anything
  for (int i = 0; i < state.range(0); ++i) s->Invoke("Tick", 1e6f);
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(PendingTimedCalls)->Arg(10000);

void WorldPositionOfDeepLeaves(benchmark::State& state) {
  World world;
  std::vector<Transform*> leaves;
  for (int chain = 0; chain < 1000; ++chain) {
    GameObject* o = world.CreateObject("root");
    for (int depth = 1; depth < 8; ++depth) {
      o = world.CreateObject("node", o);
      o->transform().SetLocalPosition({1, 0, 0});
      o->transform().SetLocalEulerAngles({0, 10, 0});
    }
    leaves.push_back(&o->transform());
  }
  for (auto _ : state)
    for (Transform* t : leaves) benchmark::DoNotOptimize(t->position());
  state.SetItemsProcessed(state.iterations() * leaves.size());
}
BENCHMARK(WorldPositionOfDeepLeaves);

// A component on a tracked list, as renderers, lights and canvases are.
class Tracker : public Component {
 public:
  void OnEnable() override { world().Track(this); }
  void OnDisable() override { world().Untrack(this); }
};

void TearDownTrackedComponents(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    for (int i = 0; i < state.range(0); ++i) world->CreateObject("o")->AddComponent<Tracker>();
    world->Step();
    state.ResumeTiming();
    world.reset();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(TearDownTrackedComponents)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Components that wait on a timed call (as spinners and blinkers do), all destroyed in one frame.
void DestroyWaitingComponentsInOneFrame(benchmark::State& state) {
  Registry::Add<Spinner>("Spinner");
  TimeDestroyingInOneFrame(state, [](World& world, int n) {
    std::vector<GameObject*> roots;
    for (int i = 0; i < n; ++i) {
      roots.push_back(world.CreateObject("o"));
      roots.back()->AddComponent<Spinner>()->Invoke("Tick", 1e6f);
    }
    return roots;
  });
}
BENCHMARK(DestroyWaitingComponentsInOneFrame)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every root destroyed in one frame, as a level clearing what it spawned does.
void DestroyRootsInOneFrame(benchmark::State& state) {
  TimeDestroyingInOneFrame(state, [](World& world, int n) {
    std::vector<GameObject*> roots;
    for (int i = 0; i < n; ++i) roots.push_back(world.CreateObject("o"));
    return roots;
  });
}
BENCHMARK(DestroyRootsInOneFrame)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every child of one parent destroyed in one frame; the parent stays.
void DestroySiblingsInOneFrame(benchmark::State& state) {
  TimeDestroyingInOneFrame(state, [](World& world, int n) {
    GameObject* parent = world.CreateObject("parent");
    std::vector<GameObject*> children;
    for (int i = 0; i < n; ++i) children.push_back(world.CreateObject("c", parent));
    return children;
  });
}
BENCHMARK(DestroySiblingsInOneFrame)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace cw

BENCHMARK_MAIN();
