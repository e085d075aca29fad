#include "engine/ui/hold_button.h"

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace cw {

void HoldButton::Describe(TypeBuilder<HoldButton>& t) {
  t.Inherit<Selectable>();
  t.Field("onDown", &HoldButton::onDown);
  t.Field("onUp", &HoldButton::onUp);
  t.Field("axis", &HoldButton::axis);
  t.Field("axisValue", &HoldButton::axisValue);
  t.Field("keys", &HoldButton::keys);
}

void HoldButton::PollKeys(const Input& input) {
  bool any = false;
  for (const std::string& k : keys) any = any || input.GetKey(k);
  const bool interactable = IsInteractable();
  keyHeld_ = any && interactable;
  if (!interactable) ReleaseAll();  // disabled while held: the fingers let go too
  Refresh();
}

void HoldButton::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  Hold();
  Refresh();
}

void HoldButton::OnPointerUp(const PointerEvent&) {
  Release();
  Refresh();
}

void HoldButton::OnDisable() {
  Selectable::OnDisable();
  keyHeld_ = false;
  // Hidden while held (a pause, a panel change): let go at once, as a finger lifted now would. A
  // control that is being destroyed only lets its axis go: the scene around it is going too.
  if (!down_) return;
  down_ = false;
  if (!axis.empty()) world().input().SetAxis(axis, 0);
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (o->IsDestroyed()) return;
  RunCalls(onUp);
}

void HoldButton::Refresh() {
  const bool now = held() || keyHeld_;
  if (now == down_) return;
  down_ = now;
  if (!axis.empty()) world().input().SetAxis(axis, now ? axisValue : 0);
  RunCalls(now ? onDown : onUp);
}

}  // namespace cw
