/*
 * Copies four stick axes into the crane and the painter every frame, so values written there by
 * others last until the next update. Either machine may be absent.
 */
#include "game/missions/freak_manager.h"

#include "engine/core/world.h"
#include "game/missions/crane_controller.h"
#include "game/missions/hydrogen_balloon.h"
#include "game/missions/painting_machine.h"

namespace cw {

void FreakManager::Update() {
  const Input& input = world().input();
  if (Crane) {
    Crane->StateRotatPart = Command(input.GetAxis("TowerCranH"));
    Crane->StateScroll = Command(input.GetAxis("TowerCranV"));
  }
  if (painter) {
    // PaintingMachine acts on exactly -1 and 1; a stick at 0.8 gives 0 and moves nothing.
    painter->stateLifRight = Command(input.GetAxis("PainterH"));
    painter->stateUpDown = Command(input.GetAxis("PainterV"));
  }
}

void FreakManager::Describe(TypeBuilder<FreakManager>& t) {
  t.Field("Crane", &FreakManager::Crane);
  t.Field("painter", &FreakManager::painter);
  t.Field("ballon", &FreakManager::ballon);
}

}  // namespace cw
