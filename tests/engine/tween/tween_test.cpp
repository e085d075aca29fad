/*
 * Drives tweens through whole world steps and checks values, callbacks and handles at exact
 * frames. A tween is started through Tweens on a transform, or on an object with a getter and a
 * setter, and advances when the world steps; the returned handle changes it, asks whether it still
 * runs or kills it. The tests cover timing, looping and chaining, and how tweens end: by
 * completion, by a kill, or with their target. Callbacks write to locals captured by reference, so
 * those locals must outlive the stepping.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace cw {
namespace {

// A world on a 10 ms frame, so that frame counts are exact times.
class TweenTest : public ::testing::Test {
 protected:
  // One Step is 0.01 s, so Frames(100) is one second at time scale 1.
  TweenTest() { world.SetClock(std::make_unique<FixedClock>(0.01)); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }

  // Members are initialised in this order: obj needs the world, and t refers into obj. Moving them
  // around would read a member before it exists.
  World world;
  GameObject* obj = world.CreateObject("obj");
  Transform& t = obj->transform();
};

// The system is absent until the first tween is started. OutQuad is the default ease: half way
// through, 1 - 0.5² = 0.75 of the distance of 10 gives 7.5.
TEST_F(TweenTest, InstallsItselfAndRunsOnGameTimeWithOutQuad) {
  EXPECT_EQ(world.Get<TweenSystem>(), nullptr);
  int completed = 0;
  Tween tween = Tweens::LocalMoveX(t, 10, 1).OnComplete([&] { ++completed; });
  ASSERT_NE(world.Get<TweenSystem>(), nullptr);
  Frames(50);
  EXPECT_NEAR(t.localPosition().x, 7.5f, 1e-4);
  EXPECT_TRUE(tween.IsActive());
  // Frame 99 must not complete the tween and frame 100 must, so an error of one frame in either
  // direction shows. The ten frames after that prove the callback fires once.
  Frames(49);
  EXPECT_EQ(completed, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(t.localPosition().x, 10);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween.IsActive());
  Frames(10);
  EXPECT_EQ(completed, 1);
}

// Starts a one-second move in its first Update, at that frame's clock time.
class StartsInUpdate : public Component {
 public:
  void Update() override {
    // Update runs on later frames too; without the guard it would start a new tween on each of
    // them.
    if (started) return;
    started = true;
    startedAt = world().time().time();
    Tweens::LocalMoveX(transform(), 10, 1).OnComplete([this] { completedAt = world().time().time(); });
  }
  bool started = false;
  double startedAt = -1, completedAt = -1;
};

TEST_F(TweenTest, ATweenStartedDuringAFrameLastsItsFullLengthFromThatFrame) {
  auto* starter = obj->AddComponent<StartsInUpdate>();
  Frames(1);
  // The step that ran Update does not count towards the tween, otherwise it would end one frame
  // early.
  EXPECT_EQ(t.localPosition().x, 0) << "no time has passed since it started";
  // Twenty frames more than needed, so a late completion is recorded and shows up as a wrong
  // duration rather than a missing one.
  Frames(120);
  ASSERT_GE(starter->completedAt, 0);
  EXPECT_NEAR(starter->completedAt - starter->startedAt, 1, 1e-9);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  // The delay is 50 frames. The start is read as 5 when it ends, so half way through the linear
  // move x is 5 + 5 * 0.5 = 7.5; a start read at creation would give 5.
  Tweens::LocalMoveX(t, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Frames(25);
  EXPECT_EQ(t.localPosition().x, 0);
  t.SetLocalPosition({5, 0, 0});  // moved by something else while the tween waits
  Frames(25);
  EXPECT_FLOAT_EQ(t.localPosition().x, 5);
  Frames(50);
  EXPECT_NEAR(t.localPosition().x, 7.5f, 1e-4);
}

TEST_F(TweenTest, ZeroLengthSetsTheEndAtOnceAndCompletesOnTheNextUpdate) {
  int completed = 0;
  // The end value is written within this call, before any step, but the callback waits for an
  // update. Code that starts a zero-length tween can therefore still attach OnComplete.
  Tweens::LocalMoveY(t, 3, 0).OnComplete([&] { ++completed; });
  EXPECT_EQ(t.localPosition().y, 3);
  EXPECT_EQ(completed, 0);
  Frames(1);
  EXPECT_EQ(completed, 1);

  // With a delay the jump waits for the delay, and completion for the update after it.
  int delayedCompleted = 0;
  Tweens::LocalMoveZ(t, 4, 0).SetDelay(0.2f).OnComplete([&] { ++delayedCompleted; });
  EXPECT_EQ(t.localPosition().z, 0);
  // A delay of 0.2 s is 20 frames: nothing on frame 19, the jump on frame 20, completion on frame
  // 21.
  Frames(19);
  EXPECT_EQ(t.localPosition().z, 0);
  Frames(1);
  EXPECT_EQ(t.localPosition().z, 4);
  EXPECT_EQ(delayedCompleted, 0);
  Frames(1);
  EXPECT_EQ(delayedCompleted, 1);
}

TEST_F(TweenTest, IndependentTweensRunWhileTheTimeScaleIsZero) {
  world.time().SetTimeScale(0);
  int completed = 0;
  Tweens::LocalMoveX(t, 10, 1).SetIndependent().OnComplete([&] { ++completed; });
  Tween held = Tweens::LocalMoveY(t, 10, 1).OnComplete([&] { ++completed; });
  // Zero length still writes z at once, but its completion needs game time, which stands still.
  // That is why z is 10 below while the handle stays active.
  Tween heldZero = Tweens::LocalMoveZ(t, 10, 0).OnComplete([&] { ++completed; });
  Frames(200);
  EXPECT_EQ(t.localPosition(), Vec3(10, 0, 10));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(held.IsActive());
  EXPECT_TRUE(heldZero.IsActive());

  // With time running again, both held tweens finish within their one second and bring the count
  // from 1 to 3.
  world.time().SetTimeScale(1);
  Frames(100);
  EXPECT_EQ(t.localPosition().y, 10);
  EXPECT_EQ(completed, 3);
}

TEST_F(TweenTest, RotationsTakeTheShortestWay) {
  GameObject* parent = world.CreateObject("parent");
  // The tilted parent makes local and world rotation differ, so a tween working in the wrong space
  // would miss its end.
  parent->transform().SetLocalEulerAngles({0, 0, 30});
  obj->transform().SetParent(&parent->transform(), false);
  struct Case {
    const char* name;
    bool world;
  };
  for (Case c : {Case{"LocalRotate", false}, Case{"Rotate", true}}) {
    SCOPED_TRACE(c.name);
    // Reads yaw in the same space as the tween under test writes it.
    auto yaw = [&] { return c.world ? t.eulerAngles().y : t.localEulerAngles().y; };
    if (c.world) {
      t.SetEulerAngles({0, 350, 0});
      Tweens::Rotate(t, {0, 10, 0}, 1);
    } else {
      t.SetLocalEulerAngles({0, 350, 0});
      Tweens::LocalRotate(t, {0, 10, 0}, 1);
    }
    float closestToZero = 360;
    for (int i = 0; i < 100; ++i) {
      Frames(1);
      const float y = yaw();
      // From 350 to 10 the short way is 20 degrees through 0, so yaw stays in 350..360 or 0..10,
      // with 0.1 to spare. The long way would pass 180 and fail.
      EXPECT_TRUE(y >= 349.9f || y <= 10.1f) << "frame " << i << " yaw " << y;
      // DeltaAngle wraps, so a yaw of 359 counts as 1 degree from zero, not 359. Coming within 1
      // degree shows that the rotation passes through zero instead of jumping over it.
      closestToZero = std::min(closestToZero, std::abs(DeltaAngle(y, 0)));
    }
    EXPECT_LT(closestToZero, 1);
    EXPECT_NEAR(DeltaAngle(yaw(), 10), 0, 1e-2);
  }
}

TEST_F(TweenTest, ShakeEndsOnItsStartRotation) {
  struct Case {
    float duration, strength, vibrato, randomness;
  };
  for (Case c : {Case{0.1f, 10, 2, 0}, Case{1, 30, 10, 90}, Case{0.5f, 5, 20, 180}}) {
    SCOPED_TRACE(::testing::Message() << "duration " << c.duration << " vibrato " << c.vibrato);
    t.SetLocalEulerAngles({10, 20, 30});
    const Quat start = t.localRotation();
    Tween shake = Tweens::ShakeRotation(t, c.duration, c.strength, c.vibrato, c.randomness);
    float widest = 0;
    // Runs until the shake reports its end, so the last rotation compared is the one it leaves
    // behind.
    while (shake.IsActive()) {
      Frames(1);
      widest = std::max(widest, AngleBetween(start, t.localRotation()));
    }
    // The widest swing must be visible but bounded: a strength of 30 has to peak between 9 and 54
    // degrees.
    EXPECT_GT(widest, c.strength * 0.3f);
    EXPECT_LT(widest, c.strength * 1.8f);
    EXPECT_LT(AngleBetween(start, t.localRotation()), 1e-2);
  }
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
  // A child of obj, so destroying obj must end the tween on the child as well.
  GameObject* child = world.CreateObject("child", obj);
  GameObject* other = world.CreateObject("other");
  int completed = 0, updates = 0;
  float fill = 0;
  Tween move = Tweens::LocalMove(t, {1, 2, 3}, 1).OnComplete([&] { ++completed; }).OnUpdate([&] { ++updates; });
  Tween childScale = Tweens::Scale(child->transform(), 2, 1).OnComplete([&] { ++completed; });
  // This tween writes to a local variable and not to a component; obj is passed as the owner that
  // decides how long it lives.
  Tweens::Float(
      *obj, [&] { return fill; }, [&](float v) { fill = v; }, 1, 1)
      .OnComplete([&] { ++completed; });
  Tween survivor = Tweens::LocalMoveX(other->transform(), 1, 1);
  Frames(10);
  // From here on the test touches neither obj nor t, only handles, counters and the other object.
  world.Destroy(obj);
  Frames(1);  // the destroy happens at the end of this frame
  // Taken after the destroying frame, because the tween may still update during it.
  const int updatesAtDestroy = updates;
  Frames(200);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(updates, updatesAtDestroy);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(childScale.IsActive());
  move.SetEase(Ease::Linear).SetDelay(1).OnComplete([&] { ++completed; });  // quiet no-ops
  EXPECT_EQ(other->transform().localPosition().x, 1);
  EXPECT_FALSE(survivor.IsActive());
  // The survivor has finished by now too, so nothing may be left in the system.
  EXPECT_EQ(world.Get<TweenSystem>()->activeCount(), 0);
}

TEST(TweenScenes, LeavingASceneEndsItsTweensButNotThoseOfSurvivors) {
  // The process id keeps test runs at the same time from sharing, and deleting, one directory.
  const auto dir = std::filesystem::temp_directory_path() / ("cw_tween_scene_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "scenes");
  // The temporary stream closes at the end of this statement, so the scene is fully on disk before
  // it is loaded.
  std::ofstream(dir / "scenes" / "Blank.json") << R"({"objects": []})";
  WorldOptions options;
  options.contentDir = dir.string();
  World world(options);
  GameObject* sceneObject = world.CreateObject("scene");
  GameObject* survivor = world.CreateObject("survivor");
  world.DontDestroyOnLoad(survivor);
  int completed = 0;
  Tween dropped = Tweens::LocalMoveX(sceneObject->transform(), 1, 1).OnComplete([&] { ++completed; });
  Tween kept = Tweens::LocalMoveX(survivor->transform(), 1, 1).OnComplete([&] { ++completed; });
  world.Step();
  ASSERT_TRUE(world.LoadSceneNow("Blank"));
  EXPECT_FALSE(dropped.IsActive());
  EXPECT_TRUE(kept.IsActive());
  // Twice the length of the tween: the kept one completes, and a dropped one still running would
  // raise the count to 2.
  world.RunFor(2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(survivor->transform().localPosition().x, 1);
  std::filesystem::remove_all(dir);
}

TEST_F(TweenTest, SeveralTweensDriveOneTargetSideBySide) {
  int completed = 0;
  auto done = [&] { ++completed; };
  Tweens::LocalMoveX(t, 10, 1).OnComplete(done);
  Tweens::LocalMoveY(t, 5, 0.5f).OnComplete(done);
  Tweens::Scale(t, Vec3(2, 3, 4), 0.7f).OnComplete(done);
  Tweens::LocalRotate(t, {0, 90, 0}, 0.3f).OnComplete(done);
  // Two fills of one bar: neither cancels the other, the later end wins.
  float fill = 0;
  auto get = [&] { return fill; };
  auto set = [&](float v) { fill = v; };
  // Both write the same variable. The one to 0.5 ends after 1 s, then the one to 0.8 writes alone
  // until 2 s, which is the last frame run here.
  Tweens::Float(*obj, get, set, 0.8f, 2).OnComplete(done);
  Tweens::Float(*obj, get, set, 0.5f, 1).OnComplete(done);
  Frames(200);
  EXPECT_EQ(completed, 6);
  EXPECT_EQ(t.localPosition(), Vec3(10, 5, 0));
  EXPECT_EQ(t.localScale(), Vec3(2, 3, 4));
  EXPECT_NEAR(DeltaAngle(t.localEulerAngles().y, 90), 0, 1e-3);
  EXPECT_FLOAT_EQ(fill, 0.8f);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
  struct Case {
    int count;
    LoopType type;
    float xAt1_25, xAtEnd;
    bool completesBy2;
  };
  // OutQuad: 0.4375 a quarter in, 0.9375 three quarters in.
  for (Case c : {Case{2, LoopType::Restart, 4.375f, 10, true}, Case{2, LoopType::Yoyo, 9.375f, 0, true},
                 Case{-1, LoopType::Yoyo, 9.375f, 0, false}, Case{-1, LoopType::Restart, 4.375f, 10, false}}) {
    SCOPED_TRACE(::testing::Message() << "count " << c.count << " yoyo " << (c.type == LoopType::Yoyo));
    t.SetLocalPosition({0, 0, 0});
    int completed = 0;
    Tween tween = Tweens::LocalMoveX(t, 10, 1).SetLoops(c.count, c.type).OnComplete([&] { ++completed; });
    // A quarter into the second pass. Restart is at OutQuad(0.25) = 0.4375, so x is 4.375. Yoyo
    // plays the same curve backwards, at OutQuad(0.75) = 0.9375, so x is 9.375; easing afresh from
    // 10 to 0 would give 5.625.
    Frames(125);
    EXPECT_NEAR(t.localPosition().x, c.xAt1_25, 1e-3);
    Frames(75);
    EXPECT_EQ(completed, c.completesBy2 ? 1 : 0);
    EXPECT_EQ(tween.IsActive(), !c.completesBy2);
    // Endless loops have no end value, so xAtEnd is not checked for them.
    if (c.completesBy2) {
      EXPECT_FLOAT_EQ(t.localPosition().x, c.xAtEnd);
    }
    // An endless tween would keep moving x into the next case, and its callback refers to this
    // pass's counter. For the finite cases the tween has already ended and this does nothing.
    Tweens::Kill(tween);
  }
}

TEST_F(TweenTest, HandlesOfEndedTweensDoNotReachLaterOnes) {
  Tween ended = Tweens::LocalMoveX(t, 1, 0.1f);
  Frames(10);
  ASSERT_FALSE(ended.IsActive());
  int completed = 0;
  Tween later = Tweens::LocalMoveY(t, 1, 1).OnComplete([&] { ++completed; });  // may reuse the slot
  bool endedCallback = false;
  // If one of these reached the later tween, it would show: the delay or the endless loop would
  // keep it from finishing in 100 frames, and the new callback would set the flag.
  ended.SetDelay(5).SetEase(Ease::InBack).SetLoops(-1).OnComplete([&] { endedCallback = true; });
  Tweens::Kill(ended);
  // A default handle belongs to no tween; setters and Kill accept it and do nothing.
  Tween().SetEase(Ease::Linear).SetIndependent();
  Tweens::Kill(Tween());
  Frames(100);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(later.IsActive());
  EXPECT_FALSE(endedCallback);
  EXPECT_FLOAT_EQ(t.localPosition().y, 1);
}

TEST_F(TweenTest, CyclesChainedFromOnCompleteStartOnTheNextUpdate) {
  // A rise to 2 over 0.5 s, then a drop to 0 by a zero-length tween, then the rise again.
  std::function<void()> rise = [&] {
    Tweens::LocalMoveY(t, 2, 0.5f).OnComplete([&] { Tweens::LocalMoveY(t, 0, 0).OnComplete(rise); });
  };
  // The lambda refers to rise itself to start the next cycle, so rise has to stay in scope while
  // frames run.
  rise();
  Tweens::Kill(Tweens::Scale(t, 2, 1));  // leaves a free slot after the rise's, for the drop to reuse
  Frames(50);
  EXPECT_FLOAT_EQ(t.localPosition().y, 0);  // reached 2 and dropped within the same update
  Frames(1);
  EXPECT_FLOAT_EQ(t.localPosition().y, 0);  // the drop completes; the new rise has not moved yet
  Frames(1);
  EXPECT_GT(t.localPosition().y, 0);
  // The second rise starts in frame 51 and first moves in frame 52, so its 50 frames end with
  // frame 101, the last one run here.
  Frames(49);
  EXPECT_FLOAT_EQ(t.localPosition().y, 0);  // second rise done and dropped
}

TEST_F(TweenTest, KillAllEndsOnlyThatTargetsTweens) {
  GameObject* other = world.CreateObject("other");
  int completed = 0;
  Tweens::LocalMoveX(t, 1, 1).OnComplete([&] { ++completed; });
  Tweens::Scale(t, 2, 1).OnComplete([&] { ++completed; });
  Tweens::LocalMoveX(other->transform(), 1, 1).OnComplete([&] { ++completed; });
  Frames(10);
  // The return value is the number of tweens ended, so a second call finds none. Killing neither
  // calls OnComplete nor moves the target to its end: x stays where frame 10 left it.
  EXPECT_EQ(Tweens::KillAll(*obj), 2);
  EXPECT_EQ(Tweens::KillAll(*obj), 0);
  Frames(100);
  EXPECT_EQ(completed, 1);
  EXPECT_LT(t.localPosition().x, 1);
}

TEST_F(TweenTest, OnCompleteSeesItsOwnTweenEnded) {
  // The callback kills what else drives the target: its own tween is no longer counted.
  Tween move = Tweens::LocalMoveX(t, 1, 0.5f);
  Tweens::Scale(t, 2, 1);
  bool active = true;
  int killed = -1, running = -1;
  // At the callback the move is already inactive and uncounted, so just the scale tween is
  // running, and KillAll ends that one. Killing from inside a callback must not disturb the update
  // in progress.
  move.OnComplete([&] {
    active = move.IsActive();
    running = TweenSystem::Of(world).activeCount();
    killed = Tweens::KillAll(*obj);
  });
  Frames(50);
  EXPECT_FALSE(active);
  EXPECT_EQ(running, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(TweenSystem::Of(world).activeCount(), 0);
}

TEST_F(TweenTest, SnappingAndOnUpdate) {
  int updates = 0;
  bool allWhole = true;
  Tweens::LocalMoveX(t, 10, 1).SetSnapping().OnUpdate([&] {
    ++updates;
    // Once false it stays false, so a single fractional position on the way is enough to fail.
    allWhole = allWhole && t.localPosition().x == std::round(t.localPosition().x);
  });
  Frames(120);
  // One update for each frame of the second, the final one included, and none in the 20 frames
  // after the end.
  EXPECT_EQ(updates, 100);
  EXPECT_TRUE(allWhole);
  EXPECT_EQ(t.localPosition().x, 10);
}

TEST_F(TweenTest, GenericFloatAndVec2ReadTheirStartAndReachTheirEnd) {
  float fill = 0;
  Vec2 anchored{0, 0};
  Tweens::Float(
      *obj, [&] { return fill; }, [&](float v) { fill = v; }, 1, 1)
      .SetEase(Ease::Linear);
  Tweens::Vec2(
      *obj, [&] { return anchored; }, [&](Vec2 v) { anchored = v; }, {100, 50}, 0.5f)
      .SetEase(Ease::Linear);
  fill = 0.2f;  // read when the tween starts, at its first update
  // A quarter of the way from 0.2 to 1 is 0.2 + 0.8 * 0.25 = 0.4. The Vec2 tween lasts half as
  // long, so it is at its middle, (50, 25).
  Frames(25);
  EXPECT_NEAR(fill, 0.4f, 1e-5);
  EXPECT_NEAR(anchored.x, 50, 1e-3);
  EXPECT_NEAR(anchored.y, 25, 1e-3);
  Frames(75);
  EXPECT_FLOAT_EQ(fill, 1);
  EXPECT_EQ(anchored, Vec2(100, 50));
}

}  // namespace
}  // namespace cw
