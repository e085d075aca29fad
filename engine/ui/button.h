#pragma once
// A button: a tap (press and release over it) runs the operations bound in the scene, e.g.
//   {"type": "Button", "onClick": [{"target": "/GameManager", "op": "btnSelectLevel", "arg": 3}]}
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace cw {

class Button : public Selectable {
 public:
  static void Describe(TypeBuilder<Button>& t);

  std::vector<UiCall> onClick;

  // Runs the click calls as a tap would (nothing when not interactable).
  void Click();

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
};

}  // namespace cw
