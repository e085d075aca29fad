#include "app/game_loop.h"

#include <cmath>

namespace cw::app {

GameLoop::GameLoop(World& world, double quitAfterSeconds)
    : world_(world), quitAfterUs_(std::llround(quitAfterSeconds * 1e6)) {}

bool GameLoop::Over() const {
  // A limit always lets the first frame run: --quit-after 0 starts up, runs one frame and quits.
  const bool limitReached = quitAfterUs_ >= 0 && world_.time().frameCount() > 0 && nowUs() >= quitAfterUs_;
  return world_.quitRequested() || limitReached;
}

bool GameLoop::Step() {
  if (Over()) return false;
  world_.Step();
  return true;
}

}  // namespace cw::app
