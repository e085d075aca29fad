#include "engine/core/input.h"

#include <algorithm>

namespace cw {

float Input::GetAxis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::SetAxis(const std::string& name, float value) {
  axes_[name] = std::clamp(value, -1.0f, 1.0f);
}

void Input::SetKey(const std::string& key, bool down) {
  if (down) {
    if (held_.insert(key).second) down_.insert(key);
  } else if (held_.erase(key)) {
    up_.insert(key);
  }
}

void Input::EndFrame() {
  down_.clear();
  up_.clear();
}

}  // namespace cw
