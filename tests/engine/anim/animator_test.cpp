// The animation state machine: parameters choose a state, clips loop through eased keys, changes
// of state blend, and bad clip data fails the load with the object and the state named.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/anim/install.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace cw {
namespace {

// Holds a world with a fixed clock, so that a number of steps is an exact stretch of time: 0.05 s
// each, 20 steps for a second. Tests call Open first, which loads the scene and sets animator.
class Anim : public testing::Test {
 protected:
  Anim() {
    RegisterAnimComponents();
    world.SetClock(std::make_unique<FixedClock>(0.05));
  }
  static WorldOptions Options() {
    WorldOptions o;
    o.contentDir = CW_FIXTURES_DIR "/anim";
    return o;
  }
  void Open() {
    ASSERT_TRUE(world.LoadSceneNow("fairy")) << world.loadError();
    animator = world.Find("/Fairy")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  // Signed local angle of an object about one axis, in degrees.
  float Angle(const char* path, int axis) {
    // Angles past a half turn are brought to negative values, so a leg swung back reads -20 and
    // not 340.
    return SignedAngle(world.Find(path)->transform().localEulerAngles()[axis]);
  }
  Vec3 Scale(const char* path) { return world.Find(path)->transform().localScale(); }

  World world{Options()};
  Animator* animator = nullptr;
};

// The first step shows the clip at time 0. After 0.1 s the leg is a fifth of the way from 20 to
// -20, and easing makes that 3 * 0.04 - 2 * 0.008 = 0.104, so 20 - 40 * 0.104 = 15.84; a straight
// line would give 12.
TEST_F(Anim, TheFirstHoldingStateLoopsItsClipEasedThroughItsKeys) {
  Open();
  world.Step();
  EXPECT_EQ(animator->currentState(), "Walk");
  EXPECT_NEAR(Angle("/Fairy/Leg", 0), 20, 1e-3);
  EXPECT_NEAR(Scale("/Fairy/Body").y, 1.1f, 1e-5) << "a one-key track holds its pose";
  EXPECT_EQ(world.Find("/Fairy/Body")->transform().localPosition(), Vec3(0, 1, 0)) << "untouched by Walk";

  const struct {
    int frames;
    float leg;
  } loop[] = {{2, 15.84f}, {3, 0}, {5, -20}, {5, 0}, {5, 20}};  // 0.1 s, 0.25, 0.5, 0.75, then round to 0
  for (const auto& at : loop) {
    Steps(at.frames);
    EXPECT_NEAR(Angle("/Fairy/Leg", 0), at.leg, 0.01f) << "at " << world.time().time();
  }
}

TEST_F(Anim, ParametersChooseTheStateAndAChangeBlendsUnusedPartsBackToRest) {
  Open();
  world.Step();
  animator->SetBool("Flying", true);
  EXPECT_TRUE(animator->GetBool("Flying"));
  // The state changes in this step, which counts as time 0 of both the blend and the new clip; the
  // next step is 0.05 s into a blend of 0.2 s.
  world.Step();
  EXPECT_EQ(animator->currentState(), "Fly");
  world.Step();
  const float midway = Angle("/Fairy/Leg", 0);
  EXPECT_GT(midway, 1);
  EXPECT_LT(midway, 19) << "the leg eases back, it does not jump";
  Steps(3);  // 0.2 s into the blend: done
  EXPECT_NEAR(Angle("/Fairy/Leg", 0), 0, 1e-3) << "back at its rest pose";
  EXPECT_NEAR(Scale("/Fairy/Body").y, 1, 1e-5);
  EXPECT_NEAR(std::abs(Angle("/Fairy/Body/Wing", 2)), 30, 1e-2) << "the wing is at a key: 0.2 s into its clip";

  // The state listed first wins when several hold; when none holds the state stays.
  animator->SetBool("Idle", true);
  // Flying is still true here, so Idle wins by its place in the list.
  world.Step();
  EXPECT_EQ(animator->currentState(), "Idle");
  for (const char* p : {"Idle", "Flying", "Walk"}) animator->SetBool(p, false);
  Steps(3);
  EXPECT_EQ(animator->currentState(), "Idle");

  LogCapture log;
  animator->SetBool("Sparkle", true);
  animator->SetBool("Sparkle", false);
  // Two calls with the unknown name give one warning, so a script that sets it each frame does not
  // flood the log.
  EXPECT_EQ(log.Count("has no parameter 'Sparkle'"), 1);
  EXPECT_FALSE(animator->GetBool("Sparkle"));
}

TEST_F(Anim, APausedGameHoldsThePose) {
  Open();
  Steps(4);
  const float leg = Angle("/Fairy/Leg", 0);
  world.time().SetTimeScale(0);
  // Frames still run at time scale 0; game time alone stands still.
  Steps(10);
  EXPECT_FLOAT_EQ(Angle("/Fairy/Leg", 0), leg);
  world.time().SetTimeScale(1);
  world.Step();
  EXPECT_NE(Angle("/Fairy/Leg", 0), leg);
}

TEST_F(Anim, BadClipsFailTheLoadNamingObjectStateAndFault) {
  const struct {
    const char* scene;
    const char* fault;
  } cases[] = {
      {"bad_decreasing", "key times must increase"},  {"bad_mixed", "every key sets the same"},
      {"bad_beyond", "key times lie in [0, length)"}, {"bad_empty", "sets none of position, rotation and scale"},
      {"bad_target", "no object at path '/A/Tail'"},  {"bad_state_key", "unknown key 'loop'"},
  };
  // The cases share one world: a failed load must leave it able to try the next scene and must
  // replace the old error text.
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(world.LoadSceneNow(c.scene)) << c.scene;
    const std::string& e = world.loadError();
    EXPECT_NE(e.find(std::string(c.scene) + ".json"), std::string::npos) << e;
    EXPECT_NE(e.find("Animator.states"), std::string::npos) << e;
    EXPECT_NE(e.find(c.fault), std::string::npos) << e;
    // A missing target is reported by its path, and the state's name is not asked for.
    if (std::string(c.scene) != "bad_target") {
      EXPECT_NE(e.find("state 'S'"), std::string::npos) << e;
    }
  }
}

}  // namespace
}  // namespace cw
