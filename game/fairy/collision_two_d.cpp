#include "game/fairy/collision_two_d.h"

#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "game/core/names.h"

namespace cw {

void CollisionTwoD::OnCollisionEnter2D(Collider2D& other) {
  GameObject& caught = other.gameObject();
  if (caught.name() != kNameEnemy || caught.IsDestroyed()) return;
  // Only as many catches show something as there are prepared objects.
  if (count < static_cast<int>(positions.size()) && positions[count]) positions[count]->gameObject().SetActive(true);
  world().Destroy(&caught);
  ++count;
}

void CollisionTwoD::Describe(TypeBuilder<CollisionTwoD>& t) {
  t.Field("positions", &CollisionTwoD::positions);
}

}  // namespace cw
