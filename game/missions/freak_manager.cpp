#include "game/missions/freak_manager.h"

#include "engine/core/world.h"
#include "game/missions/cran_controller.h"

namespace cw {

void FreakManager::Update() {
  const Input& input = world().input();
  if (Crane) {
    Crane->StateRotatPart = Command(input.GetAxis("TowerCranH"));
    Crane->StateScroll = Command(input.GetAxis("TowerCranV"));
  }
}

void FreakManager::Describe(TypeBuilder<FreakManager>& t) {
  t.Field("Crane", &FreakManager::Crane);
}

}  // namespace cw
