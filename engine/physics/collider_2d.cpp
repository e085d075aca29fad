/*
 * Describes the one field that 2D colliders share: their offset.
 */
#include "engine/physics/collider_2d.h"

namespace cw {

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
  t.Field("offset", &Collider2D::offset);
}

}  // namespace cw
