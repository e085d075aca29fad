// One shipped level played headless from the gameplay scene, frame by frame: the CPU time of the
// mean and the heaviest frame without rendering; with a size, a frame drawn offscreen every 0.5 s
// of game time, timed apart, with its draw calls.
#include <algorithm>
#include <ostream>
#include <string>

#include "bench/castlewright-bench/figures.h"
#include "bench/castlewright-bench/game_run.h"
#include "bench/castlewright-bench/workloads.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace cw::bench {
namespace {
constexpr int kFramesPerRender = 30;  // one drawn frame per 0.5 s of 1/60 s frames
}  // namespace

int RunLevel(int level, double seconds, int width, int height, std::ostream& out) {
  Figure(out, "workload", "level");
  Figure(out, "level", static_cast<long long>(level));
  GameRun run(level, width, height);
  World& world = run.world();
  double completedAt = -1;
  const int sink = AddLogSink([&](int64_t us, std::string_view line) {
    if (line == "Level Complete" && completedAt < 0) completedAt = us * 1e-6;
  });
  if (!world.LoadSceneNow("GamePlay")) {
    out << "error=" << world.loadError() << "\n";
    return 1;
  }

  long long frames = 0, heaviestFrame = 0, renders = 0, drawCalls = 0, maxDrawCalls = 0;
  double total = 0, heaviest = 0, renderWall = 0, renderCpu = 0, renderWallMax = 0;
  Renderer* renderer = world.Get<Renderer>();
  while (world.time().time() < seconds) {
    const Span frame;
    world.Step();
    const double ms = frame.cpuMs();
    ++frames;
    total += ms;
    if (ms > heaviest && frames > 1) {  // the first frame starts the scene
      heaviest = ms;
      heaviestFrame = frames;
    }
    if (renderer && frames % kFramesPerRender == 0) {
      const Span draw;
      renderer->RenderFrame();
      renderWall += draw.wallMs();
      renderCpu += draw.cpuMs();
      renderWallMax = std::max(renderWallMax, draw.wallMs());
      ++renders;
      drawCalls += renderer->stats().drawCalls;
      maxDrawCalls = std::max<long long>(maxDrawCalls, renderer->stats().drawCalls);
    }
  }
  RemoveLogSink(sink);

  Figure(out, "frames", frames);
  Figure(out, "per_frame_cpu_ms", total / frames, 6);
  Figure(out, "heaviest_frame_cpu_ms", heaviest, 6);
  Figure(out, "heaviest_frame_at_s", heaviestFrame / 60.0, 3);
  if (renders) {
    Figure(out, "render_frame_ms", renderWall / renders, 3);
    Figure(out, "render_frame_cpu_ms", renderCpu / renders, 3);
    Figure(out, "render_frame_max_ms", renderWallMax, 3);
    Figure(out, "draw_calls_mean", static_cast<double>(drawCalls) / renders, 1);
    Figure(out, "draw_calls_max", maxDrawCalls);
  }
  Figure(out, "completed_at_s", completedAt, 3);
  return 0;
}

}  // namespace cw::bench
