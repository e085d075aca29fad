// Tween frame cost, destroying many tweened objects in one frame, and the cost of one durable progress save.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/destroy_timing.h"
#include "engine/core/world.h"
#include "engine/platform/preference_store.h"
#include "engine/tween/tweens.h"

namespace cw {
namespace {

// 10,000 running tweens of the kinds the game uses, on 10,000 objects, advanced one frame each iteration.
void BM_TweensOneFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World world;
  for (int i = 0; i < count; ++i) {
    Transform& t = world.CreateObject(fmt::format("o{}", i))->transform();
    const float duration = 1 + static_cast<float>(i % 7) * 0.3f;
    Tween tween;
    switch (i % 5) {
      case 0:
        tween = Tweens::Move(t, {1, 2, 3}, duration);
        break;
      case 1:
        tween = Tweens::LocalMoveY(t, 297, duration).SetEase(Ease::OutBounce);
        break;
      case 2:
        tween = Tweens::LocalRotate(t, {0, 90, -60}, duration);
        break;
      case 3:
        tween = Tweens::Scale(t, 0.9f, duration);
        break;
      case 4:
        tween = Tweens::ShakeRotation(t, duration, 10, 10, 90);
        break;
    }
    tween.SetLoops(-1, LoopType::Yoyo);
  }
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweensOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Objects with a running tween each, all destroyed in one frame (a scene's spawn cleared at once).
void BM_DestroyTweenedObjectsInOneFrame(benchmark::State& state) {
  TimeDestroyingInOneFrame(state, [](World& world, int n) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < n; ++i) {
      objects.push_back(world.CreateObject("o"));
      Tweens::Scale(objects.back()->transform(), 0.9f, 1).SetLoops(-1, LoopType::Yoyo);
    }
    return objects;
  });
}
BENCHMARK(BM_DestroyTweenedObjectsInOneFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// What Preferences::Save does on every setter: the twelve progress keys, then one durable flush.
void BM_ProgressSave(benchmark::State& state) {
  char pattern[] = "/tmp/cw_bench_prefs_XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  std::optional<PreferenceStore> store(std::in_place, dir.string());
  int level = 0;
  for (auto _ : state) {
    store->SetInt("level", ++level % 10 + 1);
    for (const char* key :
         {"levelUnlock", "score", "rateUs", "control", "swordSelected", "sword1Unlock", "sword2Unlock"})
      store->SetInt(key, 1);
    for (const char* key : {"pattern1", "pattern2", "pattern3", "pattern4"}) store->SetString(key, "mat");
    store->Save();
  }
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProgressSave)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cw

BENCHMARK_MAIN();
