/*
 * Runs delayed calls and coroutines for components out of a single list of events. Each frame pass
 * walks that list by index, up to the size it had when the pass began, since the code it calls may
 * append to it. Cancelling or stopping only marks an event or moves the owner's generation on;
 * Collect later removes the ended events and frees their coroutine frames. Collect and Stopped
 * read an event's owner, so a destroyed component has to stay in memory until Collect has run.
 */
#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"

namespace cw {
namespace {

// A routine that ended by throwing is reported, never rethrown into the frame.
void ReportFailure(Routine::Handle h) {
  if (!h.promise().error) return;
  try {
    // An exception_ptr gives no direct access to its exception; throwing it again is how what() is
    // reached.
    std::rethrow_exception(h.promise().error);
  } catch (const std::exception& e) {
    Warn(std::string("routine failed: ") + e.what());
  }
}

}  // namespace

Scheduler::~Scheduler() {
  Clear();
}

void Scheduler::Clear() {
  // The queue owns the frames of its routines, and dropping a handle alone would not free them.
  for (Event& e : events_)
    if (e.kind == Event::kRoutine && e.handle) e.handle.destroy();
  events_.clear();
}

// timed calls

void Scheduler::Invoke(Component& c, std::string_view op, float delay, float period) {
  const OpInfo* info = c.type() ? c.type()->FindOp(op) : nullptr;
  if (!info) {
    Warn(fmt::format("Invoke: {} has no operation '{}'", c.type() ? c.type()->name : "this component", op));
    return;
  }
  Event e;
  e.owner = &c;
  e.op = info;
  // A negative delay counts as 0. A delay of 0.5 at game time 2 s gives a dueUs of 2500000.
  e.dueUs = time_.timeUs() + std::llround(std::max(0.0f, delay) * 1e6);
  e.periodUs = std::llround(period * 1e6);
  e.notBeforeFrame = time_.frameCount();  // a delay of 0 runs in the next frame's pass
  events_.push_back(e);
}

void Scheduler::CancelInvoke(const Component& c, std::string_view op) {
  for (Event& e : events_)
    if (e.kind == Event::kCall && e.owner == &c && (op.empty() || e.op->name == op)) e.done = true;
}

bool Scheduler::IsInvoking(const Component& c, std::string_view op) const {
  return std::any_of(events_.begin(), events_.end(), [&](const Event& e) {
    return e.kind == Event::kCall && e.owner == &c && !e.done && e.op->name == op;
  });
}

void Scheduler::RunTimedCalls() {
  // By index: a call may schedule more; those wait for a later pass.
  const size_t n = events_.size();
  for (size_t i = 0; i < n; ++i) {
    Event& e = events_[i];
    if (e.kind != Event::kCall || e.done || e.owner->IsDestroyed() || e.notBeforeFrame >= time_.frameCount() ||
        e.dueUs > time_.timeUs())
      continue;
    // The next due time counts from the last one, not from now, so a late frame does not shift the
    // rhythm; a call several periods behind catches up by one call per pass. This is settled
    // before the call, so the operation can cancel itself.
    if (e.periodUs > 0)
      e.dueUs += std::max<int64_t>(e.periodUs, 1);
    else
      e.done = true;
    Component* owner = e.owner;
    const OpInfo* op = e.op;
    op->call(*owner, {});  // may reallocate events_: `e` is not used after this
  }
}

// routines

RoutineId Scheduler::StartRoutine(Component& c, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  if (!c.gameObject().activeInHierarchy() || c.IsDestroyed()) {
    Warn("a routine cannot start on an inactive object: " + c.gameObject().Path());
    h.destroy();
    return 0;
  }
  const RoutineId id = nextRoutineId_++;
  Event e;
  e.kind = Event::kRoutine;
  e.owner = &c;
  e.id = id;
  e.generation = c.routineGeneration_;
  e.handle = h;
  events_.push_back(e);
  h.resume();  // may schedule more and reallocate events_
  if (h.done()) {
    ReportFailure(h);
    // The frame stays until Collect. The caller still gets a nonzero id, for which IsRunning is
    // false.
    StopRoutine(id);
  } else {
    Arm(h.promise().wait);
  }
  return id;
}

void Scheduler::StopRoutine(RoutineId id) {
  for (Event& e : events_)
    if (e.kind == Event::kRoutine && e.id == id) e.done = true;
}

bool Scheduler::IsRunning(RoutineId id) const {
  return std::any_of(events_.begin(), events_.end(), [&](const Event& e) {
    return e.kind == Event::kRoutine && e.id == id && !Stopped(e) && !e.owner->IsDestroyed();
  });
}

void Scheduler::StopRoutines(Component& c) {
  // A routine started at generation 3 reads as stopped once the owner is at 4, while one started
  // afterwards records 4 and runs.
  ++c.routineGeneration_;
}

bool Scheduler::Stopped(const Event& e) {
  return e.done || (e.kind == Event::kRoutine && e.generation != e.owner->routineGeneration_);
}

void Scheduler::Arm(RoutineWait& w) const {
  // A wait is measured from the moment of suspension: 1 s asked for at 2.5 s of game time ends at
  // 3.5 s.
  if (w.kind == RoutineWait::kGameTime) w.untilUs = time_.timeUs() + w.forUs;
  if (w.kind == RoutineWait::kUnscaledTime) w.untilUs = time_.unscaledTimeUs() + w.forUs;
  if (w.kind == RoutineWait::kNextFrame) w.afterFrame = time_.frameCount();
}

bool Scheduler::Ready(const Event& e) const {
  const RoutineWait& w = e.handle.promise().wait;
  switch (w.kind) {
    case RoutineWait::kNone:
      return true;
    case RoutineWait::kGameTime:
      return time_.timeUs() >= w.untilUs;
    case RoutineWait::kUnscaledTime:
      return time_.unscaledTimeUs() >= w.untilUs;
    case RoutineWait::kNextFrame:
      return time_.frameCount() > w.afterFrame;
    case RoutineWait::kCondition:
      return !w.ready || w.ready();
  }
  return false;
}

void Scheduler::RunRoutines() {
  const size_t n = events_.size();
  for (size_t i = 0; i < n; ++i) {
    if (events_[i].kind != Event::kRoutine || Stopped(events_[i]) || !Ready(events_[i])) continue;
    Routine::Handle h = events_[i].handle;
    // Clears the old deadline or condition, so that it cannot carry over into the next suspension.
    h.promise().wait = {};
    h.resume();  // may reallocate events_
    if (h.done()) {
      ReportFailure(h);
      events_[i].done = true;
    } else {
      Arm(h.promise().wait);
    }
  }
  Collect();
}

void Scheduler::Collect() {
  std::erase_if(events_, [](Event& e) {
    if (!Stopped(e) && !e.owner->IsDestroyed()) return false;
    if (e.kind == Event::kRoutine && e.handle) e.handle.destroy();
    return true;
  });
}

}  // namespace cw
