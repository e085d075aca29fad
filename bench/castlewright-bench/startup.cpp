// Start-up: the engine, a one-object scene, one frame. Timed from outside (tools/run-bench).
#include <chrono>
#include <ostream>

#include "bench/castlewright-bench/figures.h"
#include "bench/castlewright-bench/workloads.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/engine.h"

namespace cw::bench {
namespace {

// Prints the wall clock on its first update, so that the launcher can tell how long the first
// frame took to arrive, and asks to quit.
class FirstFrameProbe : public Component {
 public:
  explicit FirstFrameProbe(std::ostream& out) : out_(out) {}
  void Update() override {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    Figure(out_, "first_frame_epoch_us",
           static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    out_.flush();
    world().RequestQuit();
  }

 private:
  std::ostream& out_;
};

}  // namespace

int RunStartup(bool probe, std::ostream& out) {
  Figure(out, "workload", probe ? "startup_frame" : "startup_quit");
  Registry::Add<FirstFrameProbe>("FirstFrameProbe");
  World world;
  InstallEngine(world, EngineOptions{});
  GameObject* object = world.CreateObject("Object");
  if (!probe) {
    world.Step();
    return 0;
  }
  object->AddComponent<FirstFrameProbe>(out);
  while (!world.quitRequested()) world.Step();
  return 0;
}

}  // namespace cw::bench
