#pragma once
// The game's settings of this run, given on the command line; the world holds them (Of), the
// boot fills them in before the first scene loads.
#include <optional>
#include <string>

#include "engine/core/world.h"

namespace cw {

class GameSettings : public Subsystem {
 public:
  static GameSettings& Of(World& world);

  std::string promoFeed;            // replaces the scene's promo feed address when not empty
  std::optional<bool> grownUpGate;  // replaces the stored setting when given
};

}  // namespace cw
