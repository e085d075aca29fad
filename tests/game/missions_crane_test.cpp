// The tower crane's physics-step motions and the axis relay that feeds it.
#include "game/missions/crane_controller.h"
#include "game/missions/freak_manager.h"
#include "missions_fixture.h"

namespace cw::test {
namespace {

// Builds a small tower crane from bare objects and checks how far each part moves per physics
// step. Tests set the command fields or call the pointer handlers, run a number of steps and read
// the jib's angle, the trolley's z and the rope's scale. Build is called by each test, not by a
// constructor, so that loops can start every case with a fresh crane and destroy it afterwards.
// The last test feeds the same commands from input axes through the relay.
class CraneTest : public MissionsTest {
 protected:
  // A crane at the origin: jib, trolley at z 3, a rope at scene scale 0.5 with the hook anchor
  // 10 below its pivot, the hook and a base body on their own.
  void Build() {
    root = Make("Crane");
    jib = Make("Jib", root, {0, 10, 0});
    trolley = Make("Trolley", jib, {0, 0, 3});
    rope = Make("Rope", trolley);
    // Three different values, so that a later comparison of the whole scale shows x and z being
    // left alone.
    rope->transform().SetLocalScale({2, 0.5f, 3});
    // The rope's scale of 0.5 halves this offset, so in the world the anchor hangs 5 below the
    // jib, at (0, 5, 3).
    hookPoint = Make("HookPoint", rope, {0, -10, 0});
    hook = Make("Hook", root, {5, 5, 5});
    basePoint = Make("BasePoint", trolley, {0, -1, 0});
    base = Make("Base", root);
    // Stands outside the crane, so moving the crane does not move it, and the loops have to
    // destroy it separately.
    pose = Make("StartPose", nullptr, {40, 0, -7});
    pose->transform().SetEulerAngles({0, 135, 0});
    crane = root->AddComponent<CraneController>();
    crane->rotatPart = &jib->transform();
    crane->scrollPart = &trolley->transform();
    crane->minRotatePart = -30;
    crane->maxRotatePart = 30;
    crane->rope = rope;
    crane->hook = hook;
    crane->hookPosition = &hookPoint->transform();
    crane->base1 = base;
    crane->basePoint = &basePoint->transform();
  }

  // A turn of -10 degrees may read back as 350; the signed form can be compared with the limits of
  // -30 and 30.
  float JibAngle() const { return SignedAngle(jib->transform().localEulerAngles().y); }
  float TrolleyZ() const { return trolley->transform().localPosition().z; }
  float RopeScale() const { return rope->transform().localScale().y; }

  GameObject *root, *jib, *trolley, *rope, *hookPoint, *hook, *basePoint, *base, *pose;
  CraneController* crane = nullptr;
};

TEST_F(CraneTest, SlewsByFixedStepsAndTestsTheLimitBeforeTurning) {
  struct Case {
    float start;
    int command;
    float after;  // signed angle after one physics step (limits -30 and 30)
  };
  const Case cases[] = {
      {0, 0, 0},  // a partial stick deflection relays as 0: no turn
      {0, -1, -0.4f},
      {0, 1, 0.4f},
      {-30, -1, -30},        // at the lower limit
      {-29.9f, -1, -30.3f},  // passes the limit by less than one step
      {30, 1, 30},
      {30, -1, 29.6f},
      {-10, -1, -10.4f},  // stored as 350: compared as -10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.start << " command " << c.command);
    Build();
    jib->transform().SetLocalEulerAngles({0, c.start, 0});
    crane->StateRotatPart = c.command;
    Steps(1);
    ExpectAngle(c.after, JibAngle());
    // The field keeps the angle from before the turn: starting at 0 with command 1 it holds 0
    // while the jib already stands at 0.4.
    EXPECT_NEAR(crane->angle, SignedAngle(c.start), 1e-3f);
    world.Destroy(root);
    world.Destroy(pose);
    Steps(1);
  }
}

TEST_F(CraneTest, AtTheSlewLimitTrolleyAndRopeStillMove) {
  Build();
  jib->transform().SetLocalEulerAngles({0, -30, 0});
  crane->StateRotatPart = -1;
  crane->StateScroll = 1;
  crane->UpPointerDown();
  Steps(1);
  ExpectAngle(-30, JibAngle());
  // The trolley travels 5 units a second, which is 0.1 in one step of 0.02 s.
  EXPECT_NEAR(TrolleyZ(), 3 + 5 * 0.02f, 1e-4f);
  EXPECT_NEAR(crane->yAxis, 0.11f, 1e-5f);
  // The rope's length is counted in yAxis, which starts at 0.1 whatever the scene scale is. The
  // first lengthening therefore takes the scale from 0.5 to 0.11, not to 0.51.
  EXPECT_EQ(rope->transform().localScale(), Vec3(2, crane->yAxis, 3));
}

TEST_F(CraneTest, TrolleyAtItsLimitEndsTheStepBeforeTheRope) {
  struct Case {
    float z;
    int command;
  };
  // The trolley runs between z 1 and 7. Positions slightly outside, such as 0.95 and 7.2, are left
  // as they are and not pulled back.
  for (const Case c : {Case{1, -1}, Case{0.95f, -1}, Case{7, 1}, Case{7.2f, 1}}) {
    SCOPED_TRACE(::testing::Message() << "z " << c.z << " command " << c.command);
    Build();
    trolley->transform().SetLocalPosition({0, 0, c.z});
    crane->StateScroll = c.command;
    crane->UpPointerDown();
    // Ten steps would bring yAxis to 0.2 if the rope were still served while the trolley pushes
    // against its limit.
    Steps(10);
    EXPECT_FLOAT_EQ(TrolleyZ(), c.z);
    EXPECT_FLOAT_EQ(crane->yAxis, 0.1f);
    EXPECT_FLOAT_EQ(RopeScale(), 0.5f);

    // With the scroll command gone the step reaches the rope again, although the trolley has not
    // moved from its limit.
    crane->StateScroll = 0;
    Steps(1);
    EXPECT_NEAR(crane->yAxis, 0.11f, 1e-5f);
    world.Destroy(root);
    world.Destroy(pose);
    Steps(1);
  }
}

TEST_F(CraneTest, RopeRunsBetweenItsLimitsByOneHundredthPerStep) {
  Build();
  crane->UpPointerDown();
  // From 0.1 to 0.85 by 0.01 takes 75 steps; rounding may add or drop one. The cap of 200 ends the
  // loop if the rope does not stop by itself.
  int steps = 0;
  float last = crane->yAxis;
  for (; steps < 200; ++steps) {
    Steps(1);
    // An exact comparison works here, because at the limit the value is no longer written.
    if (crane->yAxis == last) break;
    EXPECT_NEAR(crane->yAxis - last, 0.01f, 1e-5f);
    last = crane->yAxis;
  }
  EXPECT_NEAR(steps, 75, 1);
  EXPECT_GE(crane->yAxis, 0.85f - 1e-5f);
  EXPECT_LT(crane->yAxis, 0.86f);
  EXPECT_EQ(rope->transform().localScale(), Vec3(2, crane->yAxis, 3));

  crane->UpPointerUp();
  Steps(5);
  EXPECT_EQ(crane->yAxis, last);

  crane->DownPointerDown();
  // Far more steps than the way back needs, so the rope is sure to rest at its short end.
  Steps(200);
  EXPECT_LE(crane->yAxis, 0.1f + 1e-5f);
  EXPECT_GT(crane->yAxis, 0.09f);
  crane->DownPointerUp();
  EXPECT_EQ(crane->DownUpStat, 0);
}

TEST_F(CraneTest, ShorteningAtTheShortestWritesNoScale) {
  Build();
  crane->DownPointerDown();
  Steps(5);
  EXPECT_FLOAT_EQ(crane->yAxis, 0.1f);
  EXPECT_FLOAT_EQ(RopeScale(), 0.5f);  // the scene scale stays until the rope really moves
}

TEST_F(CraneTest, FrozenCraneIgnoresCommandsButTheHookFollowsItsAnchor) {
  Build();
  crane->stopMove = true;
  crane->StateRotatPart = 1;
  crane->StateScroll = 1;
  crane->UpPointerDown();
  // Moves the anchor to (0, 5, 7), so a hook that stood still while the crane is frozen would be
  // caught.
  root->transform().SetPosition({0, 0, 4});  // the anchors move with the crane
  Steps(5);
  ExpectAngle(0, JibAngle());
  EXPECT_FLOAT_EQ(TrolleyZ(), 3);
  EXPECT_FLOAT_EQ(crane->yAxis, 0.1f);
  const Vec3 anchor = hookPoint->transform().position();
  EXPECT_NEAR(glm::distance(hook->transform().position(), anchor), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(base->transform().position(), basePoint->transform().position()), 0, 1e-4f);
  EXPECT_EQ(hook->transform().eulerAngles(), Vec3(0));  // positions only

  crane->stopMove = false;
  // The commands were left set during the freeze, so the jib turns by one step of 0.4 as soon as
  // it is lifted.
  Steps(1);
  ExpectAngle(0.4f, JibAngle());
}

TEST_F(CraneTest, TakesItsStartPoseOnlyWhenItHasOne) {
  for (bool given : {true, false}) {
    SCOPED_TRACE(given);
    Build();
    if (given) crane->startPose = &pose->transform();
    // Placed before the first step, in which a start pose, if there is one, replaces this
    // position.
    root->transform().SetPosition({1, 2, 3});
    Steps(1);
    if (given) {
      EXPECT_NEAR(glm::distance(root->transform().position(), Vec3(40, 0, -7)), 0, 1e-4f);
      ExpectAngle(135, root->transform().eulerAngles().y);
    } else {
      EXPECT_EQ(root->transform().position(), Vec3(1, 2, 3));
      ExpectAngle(0, root->transform().eulerAngles().y);
    }
    world.Destroy(root);
    world.Destroy(pose);
    Steps(1);
  }
}

TEST_F(CraneTest, RelayTruncatesTheCraneAxesEachFrame) {
  Build();
  auto* relay = Make("Relay")->AddComponent<FreakManager>();
  relay->Crane = crane;
  struct Case {
    float h, v;
    int rotate, scroll;
  };
  // Truncation is towards zero, so 0.99, -0.5 and -0.99 all give 0, and of these values just a
  // full 1 or -1 moves the crane.
  for (const Case c : {Case{0.99f, -1, 0, -1}, Case{-1, 1, -1, 1}, Case{1, -0.5f, 1, 0}, Case{-0.99f, 0, 0, 0}}) {
    world.input().SetAxis("TowerCranH", c.h);
    world.input().SetAxis("TowerCranV", c.v);
    Steps(1);
    EXPECT_EQ(crane->StateRotatPart, c.rotate) << c.h;
    EXPECT_EQ(crane->StateScroll, c.scroll) << c.v;
  }
}

}  // namespace
}  // namespace cw::test
