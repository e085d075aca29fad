#pragma once
// Game time: one integer microsecond clock, scaled by the time scale, with a fixed physics step.
// The time scale is the game's own (0 while paused); a hold (a full-screen ad over the game) stops
// game time on top of it and leaves it alone.
#include <cstdint>

namespace cw {

class Time {
 public:
  // Seconds of game time since the world started (held while the time scale is 0).
  double time() const { return timeUs_ * 1e-6; }
  int64_t timeUs() const { return timeUs_; }
  // Seconds of wall (unscaled) time since start.
  double unscaledTime() const { return unscaledUs_ * 1e-6; }
  int64_t unscaledTimeUs() const { return unscaledUs_; }
  // This frame's scaled duration; inside FixedUpdate the fixed step instead.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : deltaUs_ * 1e-6f; }
  float unscaledDeltaTime() const { return unscaledDeltaUs_ * 1e-6f; }
  float fixedDeltaTime() const { return fixedStepUs_ * 1e-6f; }
  void SetFixedDeltaTime(float seconds) { fixedStepUs_ = static_cast<int64_t>(seconds * 1e6 + 0.5); }
  // The game's time scale, whether or not something holds the game.
  float timeScale() const { return timeScale_; }
  // Game time moves on: the time scale is above 0 and nothing holds it.
  bool running() const { return timeScale_ > 0 && holds_ == 0; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  int64_t frameCount() const { return frame_; }

 private:
  friend class World;
  friend class TimeHold;
  int64_t timeUs_ = 0, unscaledUs_ = 0;
  int64_t deltaUs_ = 0, unscaledDeltaUs_ = 0;
  int64_t fixedStepUs_ = 20000;
  int64_t fixedAccumUs_ = 0;
  float timeScale_ = 1;
  int holds_ = 0;
  int64_t frame_ = 0;
  bool inFixedStep_ = false;
};

// Stops game time while it lives, whatever the time scale; once the last hold ends, game time runs
// at the time scale of that moment.
class TimeHold {
 public:
  explicit TimeHold(Time& time) : time_(time) { ++time_.holds_; }
  ~TimeHold() { --time_.holds_; }
  TimeHold(const TimeHold&) = delete;
  TimeHold& operator=(const TimeHold&) = delete;

 private:
  Time& time_;
};

// Supplies each frame's unscaled duration: fixed headless, measured in the window build.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NextFrameUs() = 0;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(double seconds = 1.0 / 60.0) : us_(static_cast<int64_t>(seconds * 1e6 + 0.5)) {}
  int64_t NextFrameUs() override { return us_; }

 private:
  int64_t us_;
};

// Wall clock, clamped so that a stall (a breakpoint, a slow load) does not run a flood of steps.
class WallClock : public Clock {
 public:
  int64_t NextFrameUs() override;

 private:
  int64_t last_ = -1;
};

}  // namespace cw
