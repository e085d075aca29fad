#pragma once
// A button that acts while held (the crane's rope buttons, drive pedals): calls operations when
// pressed and when let go, and/or holds a named axis at a value, with keyboard keys doing the same.
//   {"type": "HoldButton", "axis": "Throttle", "axisValue": 1, "keys": ["up", "w"],
//    "onDown": [{"target": "/Crane", "op": "RopeDown"}], "onUp": [{"target": "/Crane", "op": "RopeStop"}]}
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace cw {

class Input;

class HoldButton : public Selectable {
 public:
  static void Describe(TypeBuilder<HoldButton>& t);

  std::vector<UiCall> onDown;  // when it becomes held
  std::vector<UiCall> onUp;    // when the last finger or key lets go
  std::string axis;            // fed with axisValue while held and 0 after; empty for none
  float axisValue = 1;
  std::vector<std::string> keys;  // keys that hold it too

  // Held by a pointer or a key.
  bool isHeld() const { return down_; }
  // Reads the keys, and lets go when the control is no longer interactable; the UI calls this once
  // a frame. Hidden while held, it lets go at once (OnDisable).
  void PollKeys(const Input& input);

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnDisable() override;

 private:
  void Refresh();
  bool keyHeld_ = false;
  bool down_ = false;
};

}  // namespace cw
