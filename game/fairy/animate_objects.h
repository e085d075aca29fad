#pragma once
// Brings a highlight marker to life: blinks it between two materials, pulses its size, or lets it
// rise and drop back, each cycle a self-restarting chain of short tweens.
#include <memory>

#include "engine/core/registry.h"

namespace cw {

class MeshRenderer;
struct Material;

class AnimateObjects : public Component {
 public:
  // Only use for blinking objects.
  bool blinking = true;
  std::shared_ptr<Material> mat1;  // shown in the second half of a blink
  std::shared_ptr<Material> mat2;  // shown in the first half
  // Only use for animate Area.
  bool animatPointingArea = false;
  float animateValue = 0.8f;  // the small scale of a pulse
  // Animate Object up and down.
  bool animatUpDown = false;
  float upDownValue = 0.2f;  // the local height a rise reaches

  void Start() override;

  // One turn of the blink cycle; the next starts when it ends, until `blinking` is cleared.
  void BlinkingObject();

  static void Describe(TypeBuilder<AnimateObjects>& t);

  static constexpr float kBlinkTime = 0.2f;
  static constexpr float kPulseTime = 0.2f;
  static constexpr float kRiseTime = 1.5f;

 private:
  void PointingArea();
  void AnimateUpDown();
  Vec3 RecordedScale() const { return {xValue, yValue, zValue}; }

  MeshRenderer* blinkObject = nullptr;
  float xValue = 1;
  float zValue = 1;
  float yValue = 1;
};

}  // namespace cw
