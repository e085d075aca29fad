/*
 * Drives a World through simulated time and checks when timed calls, routines, fixed steps and log
 * stamps happen. A test sets something going on a component, advances with Step for one frame or
 * RunFor for a span, then reads counters or the Seen() list. Timed calls and routine waits follow
 * game time, which the time scale and TimeHold can stop while frames go on. Calls() and Seen()
 * outlive a test, so they are emptied in SetUp and when a Sequencer is made.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "probe.h"

namespace cw {
namespace {
using test::Probe;

class Timing : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterProbe();
    test::Calls().clear();
  }
  World world{test::FixtureOptions()};
  // Members are built in the order written: the object needs the world, and the probe needs the
  // object.
  GameObject* object = world.CreateObject("o");
  Probe* probe = object->AddComponent<Probe>();
  void RunSeconds(double s) { world.RunFor(s); }
};

TEST_F(Timing, TimedCallsFireOnceOrRepeatAndCancel) {
  probe->Invoke("Tick", 0.5f);
  RunSeconds(0.45);
  EXPECT_EQ(probe->counter, 0);
  RunSeconds(0.06);
  EXPECT_EQ(probe->counter, 1);
  RunSeconds(2);
  EXPECT_EQ(probe->counter, 1);

  probe->CancelInvoke();
  probe->InvokeRepeating("Tick", 0.1f, 0.25f);
  RunSeconds(1.0);  // at 0.1, 0.35, 0.6, 0.85
  // One from the single call above and four from the repeats; the fifth repeat would be due at
  // 1.1.
  EXPECT_EQ(probe->counter, 5);
  EXPECT_TRUE(probe->IsInvoking("Tick"));
  probe->CancelInvoke("Tick");
  RunSeconds(1.0);
  EXPECT_EQ(probe->counter, 5);
  EXPECT_FALSE(probe->IsInvoking("Tick"));
}

TEST_F(Timing, RepeatingCallsKeepTheirScheduleOverAMinute) {
  // Frames that do not divide the period: each call lands late within its frame, and the next is
  // still due on the period's grid, not a period after the late call.
  world.SetClock(std::make_unique<FixedClock>(0.07));
  probe->InvokeRepeating("Tick", 3, 3);
  while (world.time().time() < 60) {
    world.Step();
    ASSERT_EQ(probe->counter, static_cast<int>(world.time().time() / 3 + 1e-9)) << "at " << world.time().time();
  }
  // The loop ends after 858 frames, at 60.06 s, where the call due at 60 has just run. Were each
  // call due 3 s after the last late one, calls would fall every 43 frames, 3.01 s apart, and the
  // twentieth, at 60.2, would be missing.
  EXPECT_EQ(probe->counter, 20);
}

TEST_F(Timing, CancellingAllEndsEveryTimedCallOfThatComponentOnly) {
  Probe* other = world.CreateObject("other")->AddComponent<Probe>();
  probe->Invoke("Tick", 0.5f);
  probe->InvokeRepeating("Tick", 0.1f, 0.2f);
  probe->Invoke("Add", 0);  // another operation
  other->Invoke("Tick", 0.5f);
  probe->CancelInvoke();
  EXPECT_FALSE(probe->IsInvoking("Tick"));
  EXPECT_FALSE(probe->IsInvoking("Add"));
  RunSeconds(1);
  EXPECT_EQ(probe->counter, 0);
  EXPECT_EQ(other->counter, 1);
}

// Makes a zero-delay call from its first Update, after that frame's timed calls were looked at.
class CallsFromUpdate : public Component {
 public:
  int updates = 0, ticks = 0;
  void Update() override {
    if (updates++ == 0) Invoke("Tick", 0);
  }
  void Tick() { ++ticks; }
  static void Describe(TypeBuilder<CallsFromUpdate>& t) { t.Operation("Tick", &CallsFromUpdate::Tick); }
};

TEST_F(Timing, ZeroDelayRunsInTheNextFramesPass) {
  probe->Invoke("Tick", 0);
  EXPECT_EQ(probe->counter, 0);
  world.Step();
  EXPECT_EQ(probe->counter, 1);

  Registry::Add<CallsFromUpdate>("CallsFromUpdate");
  auto* caller = world.CreateObject("caller")->AddComponent<CallsFromUpdate>();
  world.Step();
  ASSERT_EQ(caller->updates, 1);
  EXPECT_EQ(caller->ticks, 0) << "not in the frame it was made in";
  world.Step();
  EXPECT_EQ(caller->ticks, 1);
}

TEST_F(Timing, HiddenObjectsKeepTheirTimedCallsDestroyedOnesLoseThem) {
  probe->Invoke("Tick", 0.5f);
  object->SetActive(false);
  RunSeconds(0.6);
  EXPECT_EQ(probe->counter, 1);

  object->SetActive(true);
  probe->Invoke("Tick", 0.5f);
  world.Destroy(object);
  RunSeconds(1);
  // The probe went with its object, so the shared call list is read instead. The one entry is the
  // call made while hidden; the call pending at the destroy left none.
  EXPECT_EQ(std::count(test::Calls().begin(), test::Calls().end(), "p.Tick"), 1);
}

TEST_F(Timing, TimeScaleZeroHoldsTimedCallsAndPhysicsButNotUpdate) {
  probe->Invoke("Tick", 0.5f);
  world.Step();
  world.time().SetTimeScale(0);
  const int updates = probe->updates, fixed = probe->fixedUpdates;
  RunSeconds(2);
  EXPECT_EQ(probe->counter, 0);
  EXPECT_EQ(probe->fixedUpdates, fixed);
  EXPECT_GT(probe->updates, updates + 100);
  EXPECT_EQ(world.time().deltaTime(), 0);
  world.time().SetTimeScale(1);
  // The single step before the pause already used up part of the 0.5 s delay, and the pause kept
  // that progress, so another 0.5 s is enough.
  RunSeconds(0.5);
  EXPECT_EQ(probe->counter, 1);
  EXPECT_GT(probe->fixedUpdates, fixed + 20);
}

// A hold (an ad over the game) stops game time whatever the time scale, and leaves the scale to
// whoever sets it meanwhile: when the last hold ends, time runs at the scale of that moment.
TEST_F(Timing, HoldsStopGameTimeAndLeaveTheTimeScaleAlone) {
  struct Case {
    const char* name;
    float before, during;
    bool runsAfter;
  } cases[] = {
      {"paused under the hold", 1, 0, false},
      {"resumed under the hold", 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the first case the call is still pending at the end, as the scale stays 0; without this
    // it would run in the second.
    probe->CancelInvoke();
    probe->counter = 0;
    world.time().SetTimeScale(c.before);
    probe->Invoke("Tick", 0.5f);
    {
      TimeHold first(world.time());
      {
        TimeHold second(world.time());
        world.time().SetTimeScale(c.during);
        RunSeconds(1);
      }
      RunSeconds(1);  // one hold still stands
      EXPECT_EQ(probe->counter, 0);
      EXPECT_EQ(world.time().timeScale(), c.during);
      EXPECT_FALSE(world.time().running());
    }
    RunSeconds(1);
    EXPECT_EQ(probe->counter, c.runsAfter ? 1 : 0);
    EXPECT_EQ(world.time().running(), c.runsAfter);
  }
  world.time().SetTimeScale(1);
}

TEST_F(Timing, FixedStepIsASetting) {
  world.time().SetFixedDeltaTime(0.01f);
  const int before = probe->fixedUpdates;
  RunSeconds(1);
  // 1 s at 0.01 s a step gives 100 steps; one more or less is allowed for where the run's ends
  // fall.
  EXPECT_NEAR(probe->fixedUpdates - before, 100, 1);
}

// Routines

// What the routines saw, kept outside the component so that it can be read after a destroy.
std::vector<std::string>& Seen() {
  static std::vector<std::string> seen;
  return seen;
}

class Sequencer : public Component {
 public:
  Sequencer() { Seen().clear(); }
  std::vector<std::string>& seen = Seen();
  Routine Run() {
    seen.push_back("start");
    co_await Wait(1.0);
    seen.push_back("after 1s");
    co_await NextFrame();
    seen.push_back("next frame");
    // The condition reads the component through this, so the routine must not be resumed after its
    // component is gone.
    co_await WaitUntil([this] { return ready; });
    seen.push_back("ready");
  }
  bool ready = false;
};

TEST_F(Timing, RoutinesWaitOnGameTimeFramesAndConditions) {
  auto* s = object->AddComponent<Sequencer>();
  const RoutineId id = s->StartRoutine(s->Run());
  // StartRoutine runs the body up to its first wait at once: no step has passed yet.
  EXPECT_EQ(s->seen, std::vector<std::string>{"start"});
  world.time().SetTimeScale(0);
  RunSeconds(2);
  EXPECT_EQ(s->seen.size(), 1u);
  world.time().SetTimeScale(1);
  RunSeconds(1.05);
  // 1.05 s covers the wait of 1 s and the frame after it; the routine then stands at WaitUntil.
  ASSERT_EQ(s->seen.size(), 3u);
  EXPECT_EQ(s->seen[1], "after 1s");
  RunSeconds(1);
  EXPECT_EQ(s->seen.size(), 3u);
  EXPECT_TRUE(world.scheduler().IsRunning(id));
  s->ready = true;
  world.Step();
  EXPECT_EQ(s->seen.back(), "ready");
  EXPECT_FALSE(world.scheduler().IsRunning(id));  // finished
}

TEST_F(Timing, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
  auto* s = object->AddComponent<Sequencer>();
  const RoutineId first = s->StartRoutine(s->Run());
  object->SetActive(false);
  EXPECT_FALSE(world.scheduler().IsRunning(first));
  object->SetActive(true);
  RunSeconds(2);
  EXPECT_EQ(s->seen.size(), 1u);
  s->StartRoutine(s->Run());  // one started after the stop runs on
  RunSeconds(1.05);
  // The first "start" belongs to the stopped run, which does not resume when the object is active
  // again.
  EXPECT_EQ(s->seen, (std::vector<std::string>{"start", "start", "after 1s", "next frame"}));

  s->StartRoutine(s->Run());
  world.Destroy(object);
  RunSeconds(2);
  EXPECT_EQ(Seen().size(), 5u);  // the third run started, then ended with its object
}

TEST_F(Timing, DisablingAComponentLeavesItsRoutinesRunning) {
  auto* s = object->AddComponent<Sequencer>();
  s->StartRoutine(s->Run());
  s->SetEnabled(false);
  RunSeconds(1.1);
  EXPECT_GE(s->seen.size(), 2u);
}

TEST_F(Timing, LogLinesCarryTheGameClock) {
  std::vector<int64_t> stamps;
  const int id = AddLogSink([&](int64_t t, std::string_view) { stamps.push_back(t); });
  RunSeconds(0.5);
  Log("half a second");
  // The sink holds a reference to the local stamps, so it is removed before the test returns.
  RemoveLogSink(id);
  ASSERT_EQ(stamps.size(), 1u);
  // Stamps are microseconds of game time: 0.5 s gives about 500000.
  EXPECT_NEAR(stamps[0] * 1e-6, 0.5, 0.02);
}

}  // namespace
}  // namespace cw
