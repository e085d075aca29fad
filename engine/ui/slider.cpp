/*
 * Turns pointer positions into a value and the value into looks. A press or drag goes through
 * Follow, which finds the fraction along the rectangle and hands the value to SetValue; that
 * clamps it, updates fill and handle, and runs the calls if it changed. Start clamps and shows the
 * loaded value without running any calls.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_system.h"

namespace cw {

void Slider::Describe(TypeBuilder<Slider>& t) {
  t.Inherit<Selectable>();
  t.Field("value", &Slider::value);
  t.Field("minValue", &Slider::minValue);
  t.Field("maxValue", &Slider::maxValue);
  t.Field("fill", &Slider::fill);
  t.Field("handle", &Slider::handle);
  t.Field("onValueChanged", &Slider::onValueChanged);
  t.Operation("SetValue", &Slider::SetValue);
}

// For a range of 2 to 10, value 4 gives 0.25. Equal limits give 0 instead of a division by zero.
float Slider::normalizedValue() const {
  return maxValue > minValue ? std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f) : 0.0f;
}

void Slider::SetValue(float v) {
  // std::clamp needs its lower limit first, hence the ordering of the two.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  // Compared after clamping, so dragging on past the end does not repeat the calls.
  const bool changed = v != value;
  value = v;
  ShowValue();
  if (changed) RunCalls(onValueChanged, value);
}

void Slider::Start() {
  value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  ShowValue();
}

void Slider::OnPointerDown(const PointerEvent& e) {
  if (!IsInteractable()) return;
  Hold();
  Follow(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  // A press refused by OnPointerDown never held the slider, so its drag is ignored as well.
  if (held()) Follow(e.position);
}

void Slider::OnPointerUp(const PointerEvent&) {
  Release();
}

void Slider::Follow(Vec2 px) {
  UiSystem* ui = UiSystem::Of(world());
  const Rect* rect = GetComponent<Rect>();
  if (!ui || !rect || rect->size().x <= 0) return;
  const std::optional<Vec2> local = ui->ScreenToLocal(gameObject(), px);
  if (!local) return;
  // With width 200 and pivot 0.5 the left edge is at -100, so a local x of 50 gives 150 / 200 =
  // 0.75.
  const float t = std::clamp((local->x - rect->rectMin().x) / rect->size().x, 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::ShowValue() {
  const float t = normalizedValue();
  if (fill) fill->fillAmount = t;
  // Both anchors get the same x, so the handle's width stays its own sizeDelta; its vertical
  // anchors are kept.
  if (handle) handle->SetAnchors({t, handle->anchorMin().y}, {t, handle->anchorMax().y});
}

}  // namespace cw
