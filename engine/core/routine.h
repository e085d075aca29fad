#pragma once
// Routines: timed sequences written as C++20 coroutines.
//
//   Routine Blink() { Show(); co_await Wait(5); Hide(); }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. Waits are on game time unless named unscaled.
// A routine stops when its owner's object is deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace cw {

using RoutineId = uint64_t;

// What a suspended routine waits for. The routine's scheduler turns a wait's length into the time it
// ends (and a next-frame wait into the frame it follows) when the routine suspends.
struct RoutineWait {
  enum Kind { kNone, kGameTime, kUnscaledTime, kNextFrame, kCondition } kind = kNone;
  int64_t forUs = 0;
  int64_t untilUs = 0;
  int64_t afterFrame = 0;
  std::function<bool()> ready;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  // Hands the coroutine over (to the world's scheduler).
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  Handle h_;
};

// Awaitables.
struct WaitAwaitable {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

// Waits `seconds` of game time (held while the time scale is 0).
WaitAwaitable Wait(double seconds);
// Waits `seconds` of unscaled time.
WaitAwaitable WaitUnscaled(double seconds);
// Waits until the next frame's routine pass.
WaitAwaitable NextFrame();
// Waits until `ready` returns true (checked once a frame), e.g. a download that finishes later.
WaitAwaitable WaitUntil(std::function<bool()> ready);

}  // namespace cw
