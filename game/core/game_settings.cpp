/*
 * Turns a missing settings object into an exception, so callers get a reference they need not
 * test.
 */
#include "game/core/game_settings.h"

#include <stdexcept>

namespace cw {

GameSettings& GameSettings::Of(World& world) {
  GameSettings* settings = world.Get<GameSettings>();
  if (!settings) throw std::logic_error("the game is not installed in this world: InstallGame gives it its settings");
  return *settings;
}

}  // namespace cw
