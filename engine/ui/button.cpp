/*
 * Turns pointer events into a held state and clicks, running the onClick calls only while the
 * button is interactable.
 */
#include "engine/ui/button.h"

namespace cw {

void Button::Describe(TypeBuilder<Button>& t) {
  t.Inherit<Selectable>();
  t.Field("onClick", &Button::onClick);
  t.Operation("Click", &Button::Click);
}

void Button::Click() {
  if (IsInteractable()) RunCalls(onClick);
}

void Button::OnPointerDown(const PointerEvent&) {
  if (IsInteractable()) Hold();
}

void Button::OnPointerUp(const PointerEvent&) {
  // Not conditional, so a button disabled while held is still released.
  Release();
}

void Button::OnPointerClick(const PointerEvent&) {
  Click();
}

}  // namespace cw
