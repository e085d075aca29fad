#pragma once
// Ease curves: map a tween's linear progress u in [0, 1] to the eased progress (0 at 0, 1 at 1;
// the Back and Elastic curves overshoot in between).
#include <cstdint>

namespace cw {

enum class Ease : uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased progress of `ease` at `u` (clamped to [0, 1]).
float EaseValue(Ease ease, float u);

}  // namespace cw
