#pragma once
// An on-screen stick: the knob follows the finger within the stick's reach and feeds two named
// axes in [-1, 1] (right and up positive), exactly -1 or +1 at full deflection. Keys feed the same
// axes while no finger holds the stick.
//   {"type": "Stick", "axisX": "TowerCranH", "axisY": "TowerCranV", "knob": "/Canvas/Stick/Knob"}
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/ui/pointer_handler.h"

namespace cw {

class Input;
class Rect;

class Stick : public Component, public PointerHandler {
 public:
  static void Describe(TypeBuilder<Stick>& t);

  std::string axisX = "Horizontal";
  std::string axisY = "Vertical";
  Ref<Rect> knob;   // moved with the finger (anchored at the stick's centre)
  float range = 0;  // knob travel in canvas units; 0: half the stick's smaller side
  std::vector<std::string> keysLeft{"left", "a"}, keysRight{"right", "d"};
  std::vector<std::string> keysUp{"up", "w"}, keysDown{"down", "s"};

  Vec2 value() const { return value_; }
  // Reads the keys; the UI calls this once a frame.
  void PollKeys(const Input& input);

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  bool DragsAtOnce() const override { return true; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Follow(Vec2 px);
  void SetValue(Vec2 v);
  int pointer_ = -1;  // the finger holding it, or -1
  Vec2 value_{0};
  Vec2 keys_{0};
};

}  // namespace cw
