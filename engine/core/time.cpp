/*
 * Measures the microseconds between calls on the steady clock, taking 16667 for the first call and
 * clamping to 0..100000.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <chrono>

namespace cw {

int64_t WallClock::NextFrameUs() {
  const int64_t now =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  const int64_t dt = last_ < 0 ? 16667 : now - last_;
  last_ = now;
  return std::clamp<int64_t>(dt, 0, 100000);
}

}  // namespace cw
