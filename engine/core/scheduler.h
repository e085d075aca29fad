#pragma once
// The scheduler: timed calls by name and routines, in one event queue on the game clock. Each frame
// runs the due timed calls, then the routines whose wait is over; the events of a destroyed
// component are dropped with it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace cw {

class Component;
class Time;
struct OpInfo;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls the registered operation `op` of `c` after `delay` seconds, then every `period` (0: once).
  void Invoke(Component& c, std::string_view op, float delay, float period);
  // Cancels c's timed calls of `op` (empty: all of them).
  void CancelInvoke(const Component& c, std::string_view op);
  bool IsInvoking(const Component& c, std::string_view op) const;

  // Runs `routine` at once up to its first wait; 0 when it cannot start (an inactive object).
  RoutineId StartRoutine(Component& c, Routine routine);
  void StopRoutine(RoutineId id);
  // Whether routine `id` is still under way: neither finished nor stopped.
  bool IsRunning(RoutineId id) const;
  // Stops every routine of `c` at once, however many events are waiting.
  void StopRoutines(Component& c);

  // The frame's passes: due timed calls, then routines whose wait is over.
  void RunTimedCalls();
  void RunRoutines();
  // Drops finished events and those of destroyed components (before their memory goes).
  void Collect();
  // Ends every event (the world is going away).
  void Clear();

 private:
  struct Event {
    enum Kind : uint8_t { kCall, kRoutine } kind = kCall;
    bool done = false;
    Component* owner = nullptr;
    const OpInfo* op = nullptr;  // kCall
    int64_t dueUs = 0;
    int64_t periodUs = 0;  // 0: once
    int64_t notBeforeFrame = 0;
    RoutineId id = 0;         // kRoutine
    uint32_t generation = 0;  // kRoutine: the owner's routine generation when it started
    Routine::Handle handle;
  };
  // Fixes when the wait a routine has just suspended on ends, on this scheduler's clock.
  void Arm(RoutineWait& w) const;
  bool Ready(const Event& e) const;
  // Finished, cancelled, or a routine whose owner stopped all its routines since it started.
  static bool Stopped(const Event& e);

  const Time& time_;
  std::vector<Event> events_;  // in the order they were scheduled
  RoutineId nextRoutineId_ = 1;
};

}  // namespace cw
