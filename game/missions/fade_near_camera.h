#pragma once
// A translucent column (a marker's beam of light) that fades as the camera comes into it, so the
// view is never filled with its murky colour from close by. The column's radius is half its mesh's
// width; it is faded from that radius in and fully shown from `margin` beyond it.
//   {"type": "FadeNearCamera", "margin": 250}
#include "engine/core/registry.h"

namespace cw {

class FadeNearCamera : public Component {
 public:
  float margin = 250;

  void Start() override;
  void LateUpdate() override;

  static void Describe(TypeBuilder<FadeNearCamera>& t);

  static constexpr float kInsideShare = 0.2f;  // what is left of its opacity close by

 private:
  float alpha_ = 1;  // the renderer's own opacity
};

}  // namespace cw
