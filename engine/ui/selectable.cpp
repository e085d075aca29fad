/*
 * Keeps the state that pressable controls share: a switch, a count of holding pointers and a press
 * amount. Derived controls change the count through Hold and Release, Update moves the press
 * amount towards it over several frames, and Tint picks a colour from the same state. Changes that
 * affect the looks ask for a relayout.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"

namespace cw {

void Selectable::Describe(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable_);
  t.Field("normalColor", &Selectable::normalColor);
  t.Field("pressedColor", &Selectable::pressedColor);
  t.Field("disabledColor", &Selectable::disabledColor);
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  RelayoutBelow(*this);
}

// The walk starts at the control's own object, so a group there counts too. Destroyed and disabled
// groups are passed over.
bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (const auto& c : o->components())
      if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
          g && !g->IsDestroyed() && g->enabled() && !g->interactable())
        return false;
  return true;
}

void Selectable::SetHolders(int holders) {
  const bool was = held();
  holders_ = holders;
  // A second finger joining the first changes no look, so only crossing zero matters.
  if (held() != was) RelayoutBelow(*this);  // the pressed look
}

Color Selectable::Tint() const {
  if (!IsInteractable()) return disabledColor;
  return held() ? pressedColor : normalColor;
}

void Selectable::Update() {
  // Unscaled: buttons on the pause panel animate while the game is paused.
  const float step = world().time().unscaledDeltaTime() / 0.08f;
  // A full squeeze takes 0.08 seconds: frames of 0.02 seconds step by 0.25, four in all. A control
  // that stops being interactable while held springs back.
  const float press = std::clamp(press_ + (held() && IsInteractable() ? step : -step), 0.0f, 1.0f);
  if (press == press_) return;
  press_ = press;
  RelayoutBelow(*this);  // the squeeze
}

void Selectable::OnEnable() {
  RelayoutAll(*this);
}

// Clearing both means the control is at rest when it is enabled again.
void Selectable::OnDisable() {
  ReleaseAll();
  press_ = 0;
  RelayoutAll(*this);
}

}  // namespace cw
