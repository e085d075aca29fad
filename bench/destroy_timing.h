#pragma once
// Timing of the frame that destroys many objects at once, shared by the benchmark suites.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace cw {

// Times the frame in which every object `make(world, n)` creates in a fresh world is destroyed;
// the world's own teardown is not counted.
template <typename Make>
void TimeDestroyingInOneFrame(benchmark::State& state, Make make) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    const std::vector<GameObject*> objects = make(*world, static_cast<int>(state.range(0)));
    world->Step();
    for (GameObject* o : objects) world->Destroy(o);
    state.ResumeTiming();
    world->Step();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace cw
