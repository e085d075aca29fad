#pragma once
// A slider: dragging along it sets a value between minValue and maxValue, shown by a fill image
// and a handle.
//   {"type": "Slider", "value": 0.5, "fill": "/Canvas/Volume/Fill", "handle": "/Canvas/Volume/Handle",
//    "onValueChanged": [{"target": "/Settings", "op": "SetVolume"}]}
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace cw {

class Image;
class Rect;

class Slider : public Selectable {
 public:
  static void Describe(TypeBuilder<Slider>& t);

  float value = 0;
  float minValue = 0, maxValue = 1;
  Ref<Image> fill;                     // its fill amount shows the value
  Ref<Rect> handle;                    // anchored along the slider at the value
  std::vector<UiCall> onValueChanged;  // called with the value (a float) unless a call names its own

  // Sets the value (clamped), updates the looks and calls onValueChanged when it changed.
  void SetValue(float v);
  // 0..1 along the slider.
  float normalizedValue() const;

  void Start() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent&) override;
  bool DragsAtOnce() const override { return true; }

 private:
  void Follow(Vec2 px);
  void ShowValue();
};

}  // namespace cw
