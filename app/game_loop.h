#pragma once
// Runs the world's frames until the game quits or a game-time limit (--quit-after) is reached.
// Limits and waits count the game clock's unscaled seconds, so a paused game still ends.
#include <cstdint>

#include "engine/core/world.h"

namespace cw::app {

class GameLoop {
 public:
  // `quitAfterSeconds` negative: no limit.
  GameLoop(World& world, double quitAfterSeconds);

  World& world() const { return world_; }
  // Game-clock microseconds since start (unscaled).
  int64_t nowUs() const { return world_.time().unscaledTimeUs(); }
  // The game quit or the time limit passed: no more frames.
  bool Over() const;
  // Runs one frame; false (and no frame) once the run is over.
  bool Step();

 private:
  World& world_;
  int64_t quitAfterUs_;
};

}  // namespace cw::app
