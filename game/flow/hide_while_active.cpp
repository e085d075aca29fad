#include "game/flow/hide_while_active.h"

#include "game/core/scene_helpers.h"

namespace cw {

void HideWhileActive::OnEnable() {
  Show(target, false);
}

void HideWhileActive::OnDisable() {
  // Nothing to show again when this object goes with its scene.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (o->IsDestroyed()) return;
  Show(target, true);
}

void HideWhileActive::Describe(TypeBuilder<HideWhileActive>& t) {
  t.Field("target", &HideWhileActive::target);
}

}  // namespace cw
