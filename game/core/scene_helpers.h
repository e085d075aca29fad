#pragma once
// Small helpers the game's controllers share.
#include <string>

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/platform/device.h"

namespace cw {

// Shows or hides a scene-set object; a reference the scene left empty is skipped.
inline void Show(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// Hands a store or web address to the device's browser (the device checks the scheme). The one way
// out of the game to a store or web page: menus, pause card, the maker's promo and promo icon.
inline void OpenUrl(World& world, const std::string& url) {
  if (Device* device = Device::Of(world)) device->OpenURL(url);
}

// The back key went down this frame: Escape, or Android's back button.
inline bool BackPressed(const Input& input) {
  return input.GetKeyDown("escape") || input.GetKeyDown("ac back");
}

}  // namespace cw
