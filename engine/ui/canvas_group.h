#pragma once
// Opacity and pointer behaviour for a whole subtree of the UI (fading panels, locked screens).
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace cw {

class CanvasGroup : public Component {
 public:
  static void Describe(TypeBuilder<CanvasGroup>& t);

  // Multiplies the opacity of everything below.
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  // False: buttons below ignore presses and look disabled.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // False: pointers pass through everything below.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace cw
