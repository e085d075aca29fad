#include "game/game.h"

namespace cw {

void RegisterGameComponents() {}

}  // namespace cw
