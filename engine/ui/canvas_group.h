#pragma once
// Opacity and pointer behaviour for a whole subtree of the UI (fading panels, locked screens).
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace cw {

class CanvasGroup : public Component {
 public:
  static void Describe(TypeBuilder<CanvasGroup>& t);

  float alpha = 1;             // multiplies the opacity of everything below
  bool interactable = true;    // false: buttons below ignore presses and look disabled
  bool blocksRaycasts = true;  // false: pointers pass through everything below
};

}  // namespace cw
