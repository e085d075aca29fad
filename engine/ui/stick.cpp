/*
 * Merges one pointer and the keys into a single two-dimensional value. Pointer events pass through
 * Follow and keys through PollKeys; both end in SetValue, which stores the value, writes the axes
 * and moves the knob. While pointer_ is set, key changes are only remembered, and they take over
 * on release. Disabling writes zero, so that no axis stays deflected.
 */
#include "engine/ui/stick.h"

#include <cmath>

#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_system.h"

namespace cw {
namespace {

// Within this of the rim counts as full deflection, so a finger at the edge gives exactly 1.
constexpr float kRim = 1e-3f;

bool AnyHeld(const Input& input, const std::vector<std::string>& keys) {
  for (const std::string& k : keys)
    if (input.GetKey(k)) return true;
  return false;
}

// 0.9995 becomes 1 and -0.9995 becomes -1, while 0.99 stays as it is.
float Snap(float v) {
  return std::abs(v) >= 1 - kRim ? std::copysign(1.0f, v) : v;
}

}  // namespace

void Stick::Describe(TypeBuilder<Stick>& t) {
  t.Field("axisX", &Stick::axisX);
  t.Field("axisY", &Stick::axisY);
  t.Field("knob", &Stick::knob);
  t.Field("range", &Stick::range);
  t.Field("keysLeft", &Stick::keysLeft);
  t.Field("keysRight", &Stick::keysRight);
  t.Field("keysUp", &Stick::keysUp);
  t.Field("keysDown", &Stick::keysDown);
}

void Stick::PollKeys(const Input& input) {
  // Opposite keys cancel to 0. Right and up together give (1, 1), which is not shortened to length
  // 1 as a finger's value is.
  const Vec2 k(static_cast<float>(AnyHeld(input, keysRight)) - static_cast<float>(AnyHeld(input, keysLeft)),
               static_cast<float>(AnyHeld(input, keysUp)) - static_cast<float>(AnyHeld(input, keysDown)));
  // Resting keys write nothing, so an axis set elsewhere is not overwritten every frame.
  if (k == keys_) return;
  keys_ = k;
  if (pointer_ < 0) SetValue(k);
}

void Stick::OnPointerDown(const PointerEvent& e) {
  // The first pointer keeps the stick until it is released. The mouse has id 0, so only negative
  // ids mean nobody.
  if (pointer_ >= 0) return;
  pointer_ = e.pointerId;
  Follow(e.position);
}

void Stick::OnDrag(const PointerEvent& e) {
  if (e.pointerId == pointer_) Follow(e.position);
}

void Stick::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId != pointer_) return;
  pointer_ = -1;
  // Keys still down take effect at once; with none down the stick returns to its centre.
  SetValue(keys_);
}

void Stick::OnEnable() {
  RelayoutAll(*this);
}

void Stick::OnDisable() {
  pointer_ = -1;
  keys_ = Vec2(0);
  SetValue(Vec2(0));
  RelayoutAll(*this);
}

void Stick::Follow(Vec2 px) {
  UiSystem* ui = UiSystem::Of(world());
  const Rect* rect = GetComponent<Rect>();
  if (!ui || !rect) return;
  const std::optional<Vec2> local = ui->ScreenToLocal(gameObject(), px);
  if (!local) return;
  const float reach = range > 0 ? range : std::min(rect->size().x, rect->size().y) * 0.5f;
  // An empty rectangle without a range would otherwise lead to a division by zero.
  if (reach <= 0) return;
  const Vec2 centre = rect->rectMin() + rect->size() * 0.5f;
  // With reach 50, a finger 30 right of and 40 below the centre gives (0.6, 0.8), then (0.6, -0.8)
  // after the flip.
  Vec2 v = (*local - centre) / reach;
  v.y = -v.y;  // up is positive
  const float len = glm::length(v);
  // Beyond the rim only the direction counts: (1.5, 0) becomes (1, 0).
  if (len > 1) v /= len;
  SetValue({Snap(v.x), Snap(v.y)});
}

void Stick::SetValue(Vec2 v) {
  value_ = v;
  Input& input = world().input();
  if (!axisX.empty()) input.SetAxis(axisX, v.x);
  if (!axisY.empty()) input.SetAxis(axisY, v.y);
  if (knob && GetComponent<Rect>()) {
    const Rect* rect = GetComponent<Rect>();
    const float reach = range > 0 ? range : std::min(rect->size().x, rect->size().y) * 0.5f;
    // The y is flipped back because UI space runs down. The reach must match the one in Follow, or
    // the knob would drift from the finger.
    knob->SetAnchoredPosition(Vec2(v.x, -v.y) * reach);
  }
}

}  // namespace cw
