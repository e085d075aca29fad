// Sound loading costs: a music piece read from its file, decoded from 4-bit ADPCM and resampled to
// the mixer's rate, as the menu and each level do when they open.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/audio_clip.h"

namespace cw {
namespace {

void LoadMusic(benchmark::State& state, const std::string& name) {
  for (auto _ : state) {
    std::string error;
    auto clip = AudioClip::FromWav(std::string(CW_CONTENT_DIR) + "/sounds/" + name + ".wav", &error);
    if (!clip) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.counters["seconds_of_music"] = clip->length();
    benchmark::DoNotOptimize(clip);
  }
}
BENCHMARK_CAPTURE(LoadMusic, menu, std::string("menu_music"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadMusic, work, std::string("work_music"))->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cw

BENCHMARK_MAIN();
