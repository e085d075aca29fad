#pragma once
// The reference workloads: each builds its scene in code, runs it through the engine headless on a
// fixed tick with no rendering, and writes its figures to `out` as key=value lines.
#include <ostream>
#include <string>

namespace cw::bench {

// One frame of a one-object scene. With `probe` the object carries a component that prints the
// wall clock on its first update and asks to quit; without, the object is empty.
int RunStartup(bool probe, std::ostream& out);
// `objects` tweened, turning objects and their timers, for `frames` frames of 1/60 s.
int RunAnim(int objects, int frames, std::ostream& out);
// Rows of 25 trigger boxes crossed by `movers` kinematic movers, 5 to a row (100 movers: 500
// triggers), for `steps` physics steps at `hz`.
int RunPhysics(int movers, int steps, int hz, std::ostream& out);
// A shipped level from the gameplay scene for `seconds` of 1/60 s frames; with a width, rendered
// offscreen at width x height.
int RunLevel(int level, double seconds, int width, int height, std::ostream& out);
// A scene (with `level` stored first) drawn offscreen for `frames` frames at width x height, at a
// quality tier (empty: chosen from the GPU) and a 3D view scale, beside the fill-rate limit of this
// machine at that size. With a script instead of a scene: the script played headless, and the
// scene drawn `frames` times at each of its shots.
struct RenderRun {
  std::string scene;
  std::string script;
  int level = 1, frames = 120, width = 1280, height = 720;
  std::string quality;
  float scale = 1;
};
int RunRender(const RenderRun& r, std::ostream& out);
// A shipped level from the gameplay scene in a window of width x height (a display is needed) for
// `seconds` of the wall clock: frames a second and the 3D view's scale as dynamic resolution sets it.
int RunWindow(int level, double seconds, int width, int height, std::ostream& out);

}  // namespace cw::bench
