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

  bool interactable = true;  // false: presses are ignored and it looks disabled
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
  void OnDisable() override;

 protected:
  // True while at least one pointer holds the control down.
  bool held() const { return holders_ > 0; }
  void Hold() { ++holders_; }
  void Release() { holders_ = holders_ > 0 ? holders_ - 1 : 0; }
  void ReleaseAll() { holders_ = 0; }

 private:
  int holders_ = 0;
  float press_ = 0;  // 0 at rest, 1 fully squeezed
};

}  // namespace cw
