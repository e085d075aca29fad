#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"

namespace cw {

void Selectable::Describe(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable);
  t.Field("normalColor", &Selectable::normalColor);
  t.Field("pressedColor", &Selectable::pressedColor);
  t.Field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

Color Selectable::Tint() const {
  if (!IsInteractable()) return disabledColor;
  return held() ? pressedColor : normalColor;
}

void Selectable::Update() {
  // Unscaled: buttons on the pause panel animate while the game is paused.
  const float step = world().time().unscaledDeltaTime() / 0.08f;
  press_ = std::clamp(press_ + (held() && IsInteractable() ? step : -step), 0.0f, 1.0f);
}

void Selectable::OnDisable() {
  ReleaseAll();
  press_ = 0;
}

}  // namespace cw
