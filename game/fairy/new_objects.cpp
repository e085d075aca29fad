/*
 * Destroys the whole game object behind an entering collider when its name equals kNameDestroy.
 */
#include "game/fairy/new_objects.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/names.h"

namespace cw {

void NewObjects::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name() == kNameDestroy) world().Destroy(&other.gameObject());
}

}  // namespace cw
