#include "app/game_loop.h"

#include <cmath>

namespace cw::app {

GameLoop::GameLoop(World& world, double quitAfterSeconds)
    : world_(world), quitAfterUs_(std::llround(quitAfterSeconds * 1e6)) {}

bool GameLoop::Over() const {
  return world_.quitRequested() || (quitAfterUs_ >= 0 && nowUs() >= quitAfterUs_);
}

bool GameLoop::Step() {
  if (Over()) return false;
  world_.Step();
  return true;
}

bool GameLoop::RunUntil(int64_t untilUs) {
  while (nowUs() < untilUs)
    if (!Step()) return false;
  return true;
}

void GameLoop::RunToEnd() {
  while (Step()) {
  }
}

}  // namespace cw::app
