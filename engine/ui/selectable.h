#pragma once
// What all pressable controls share: an interactable switch, normal / pressed / disabled looks
// (tints over the control and everything on it) and a small squeeze while held.
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/ui/pointer_handler.h"

namespace cw {

class Selectable : public Component, public PointerHandler {
 public:
  static void Describe(TypeBuilder<Selectable>& t);

  // False: presses are ignored and it looks disabled.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.82f, 0.82f, 0.82f, 1};
  Color disabledColor{0.68f, 0.68f, 0.68f, 0.8f};

  // Interactable here and in every canvas group above.
  bool IsInteractable() const;
  // The tint the UI draws the control with now.
  Color Tint() const;
  // The size factor of the press animation now (1 at rest).
  float PressScale() const { return 1 - 0.08f * press_; }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // True while at least one pointer holds the control down.
  bool held() const { return holders_ > 0; }
  void Hold() { SetHolders(holders_ + 1); }
  void Release() { SetHolders(holders_ > 0 ? holders_ - 1 : 0); }
  void ReleaseAll() { SetHolders(0); }

 private:
  void SetHolders(int holders);

  bool interactable_ = true;
  int holders_ = 0;
  float press_ = 0;  // 0 at rest, 1 fully squeezed
};

}  // namespace cw
