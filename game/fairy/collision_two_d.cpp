#include "game/fairy/collison_two_d.h"

#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "game/core/names.h"

namespace cw {

void CollisonTwoD::OnCollisionEnter2D(Collider2D& other) {
  GameObject& caught = other.gameObject();
  if (caught.name() != kNameEnemy || caught.IsDestroyed()) return;
  // Only as many catches show something as there are prepared objects.
  if (count < static_cast<int>(positions.size()) && positions[count]) positions[count]->gameObject().SetActive(true);
  world().Destroy(&caught);
  ++count;
}

void CollisonTwoD::Describe(TypeBuilder<CollisonTwoD>& t) {
  t.Field("positions", &CollisonTwoD::positions);
}

}  // namespace cw
