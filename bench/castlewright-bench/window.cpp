// A shipped level in a real window, as a player's machine runs it: frames shown a second over the
// wall clock, and the scale dynamic resolution brings the 3D view to (its lowest after the first
// second, and where it ends).
#include <algorithm>
#include <ostream>

#include "bench/castlewright-bench/figures.h"
#include "bench/castlewright-bench/game_run.h"
#include "bench/castlewright-bench/workloads.h"
#include "engine/render/renderer.h"

namespace cw::bench {

int RunWindow(int level, double seconds, int width, int height, std::ostream& out) {
  Figure(out, "workload", "window");
  Figure(out, "level", static_cast<long long>(level));
  GameRun run(level, width, height, "", true);
  World& world = run.world();
  if (!world.LoadSceneNow("GamePlay")) {
    out << "error=" << world.loadError() << "\n";
    return 1;
  }
  Renderer* renderer = world.Get<Renderer>();
  if (!renderer) {
    out << "error=no window: this workload needs a display\n";
    return 1;
  }
  world.Step();  // the scene's first frame opens it
  long long frames = 0;
  float lowest = 1;
  const Span all;
  while (all.wallMs() < seconds * 1000) {
    world.Step();
    ++frames;
    if (all.wallMs() > 1000) lowest = std::min(lowest, renderer->renderScale());
  }
  Figure(out, "fps", frames / (all.wallMs() / 1000), 1);
  Figure(out, "lowest_scale", lowest, 2);
  Figure(out, "final_scale", renderer->renderScale(), 2);
  return 0;
}

}  // namespace cw::bench
