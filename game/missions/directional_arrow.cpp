#include "game/missions/directional_arrow.h"

#include "engine/core/transform.h"

namespace cw {

void DirectionalArrow::Update() {
  // A reached marker is gone: the arrow hides until it has something new to point at.
  const bool pointing = static_cast<bool>(target);
  for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject().SetActive(pointing);
  if (pointing) transform().LookAt(target->position(), kUp);
}

void DirectionalArrow::Describe(TypeBuilder<DirectionalArrow>& t) {
  t.Field("target", &DirectionalArrow::target);
}

}  // namespace cw
