/*
 * Turns key, axis and pointer reports into lasting state plus edges that live for one frame.
 * SetKey records an edge only when the held set really changes, so key repeat adds none. EndFrame
 * drops the edges alone.
 */
#include "engine/core/input.h"

#include <algorithm>

namespace cw {

float Input::GetAxis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::SetAxis(const std::string& name, float value) {
  float& axis = axes_[name];
  const float v = std::clamp(value, -1.0f, 1.0f);
  if (v != axis) ++activity_;
  axis = v;
}

void Input::SetKey(const std::string& key, bool down) {
  if (down) {
    if (held_.insert(key).second) {
      down_.insert(key);
      ++activity_;
    }
  } else if (held_.erase(key)) {
    up_.insert(key);
    ++activity_;
  }
}

void Input::NotePointer(int pressedChange) {
  // Stops at zero, so an unmatched release cannot cancel out the next press.
  pointersDown_ = std::max(0, pointersDown_ + pressedChange);
  ++activity_;
}

bool Input::AnyHeld() const {
  return pointersDown_ > 0 || !held_.empty() ||
         std::any_of(axes_.begin(), axes_.end(), [](const auto& a) { return a.second != 0; });
}

void Input::EndFrame() {
  down_.clear();
  up_.clear();
}

}  // namespace cw
