/*
 * Owns coroutine handles and builds the waits that routines suspend on: each factory only fills in
 * a RoutineWait, which await_suspend then moves into the promise for the scheduler.
 */
#include "engine/core/routine.h"

#include <utility>

namespace cw {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

WaitAwaitable Wait(double seconds) {
  RoutineWait w;
  w.kind = RoutineWait::kGameTime;
  // Rounds to the nearest microsecond for non-negative lengths: 0.25 gives 250000.
  w.forUs = static_cast<int64_t>(seconds * 1e6 + 0.5);
  return {std::move(w)};
}

WaitAwaitable WaitUnscaled(double seconds) {
  RoutineWait w;
  w.kind = RoutineWait::kUnscaledTime;
  w.forUs = static_cast<int64_t>(seconds * 1e6 + 0.5);
  return {std::move(w)};
}

WaitAwaitable NextFrame() {
  RoutineWait w;
  w.kind = RoutineWait::kNextFrame;
  return {std::move(w)};
}

WaitAwaitable WaitUntil(std::function<bool()> ready) {
  RoutineWait w;
  w.kind = RoutineWait::kCondition;
  w.ready = std::move(ready);
  return {std::move(w)};
}

}  // namespace cw
