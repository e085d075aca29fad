// Level 9: the magic collection and the fairy's flight, alone and in the shipped level.
#include "engine/camera/follow_rig.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/audio_clip.h"
#include "engine/platform/audio_source.h"
#include "engine/render/camera.h"
#include "game/fairy/control_fairy.h"
#include "game/fairy/fairy_flight.h"
#include "game/fairy/sparkle_trail.h"
#include "game/fairy/touch_sound.h"
#include "game/flow/game_manager.h"
#include "missions_fixture.h"

namespace cw::test {
namespace {

// Covers level 9 in three stages: collecting magic and passing doors, flying, and the shipped
// level that joins them. MagicTest hands contacts straight to the fairy, so the counts do not
// depend on physics. FlightTest feeds the input axes and lets the world move the fairy's body. The
// last tests check the sparkle trail and then fly the real level through its gate. In MagicTest,
// SetUp steps once so that the fairy has started; Touch then delivers a contact, and Collect also
// waits for the piece to be destroyed.
class MagicTest : public MissionsTest {
 protected:
  void SetUp() override {
    SetLevel(9);
    Make("GameManager")->AddComponent<GameManager>();
    rig = Make("FairyCam")->AddComponent<FollowRig>();
    // 15 differs from both door distances, 6 and 25, so a test can tell whether a door has been
    // passed.
    rig->closestDistance = 15;
    controls = Make("FairyControls");
    // Hidden beforehand, so that their being visible after the first step is the fairy's doing.
    controls->SetActive(false);
    fairyObject = Make("Fairy", nullptr, {0, 2, -30});
    fairy = fairyObject->AddComponent<ControlFairy>();
    fairy->fairyControls = controls;
    // Lets the fairy start, which is when it takes over the rig. The test never hands the rig
    // over, so it has to be in the scene by now.
    Steps(1);
  }

  // A trigger volume far from the fairy; contacts are handed to the fairy directly.
  GameObject* Volume(const std::string& name, const std::string& tag = "Untagged") {
    GameObject* o = Make(name, nullptr, {0, -50, 0});
    o->SetTag(tag);
    o->AddComponent<BoxCollider>()->isTrigger = true;
    return o;
  }
  // Needs an object with a BoxCollider, as Volume makes them.
  void Touch(GameObject* o) { fairy->OnTriggerEnter(*o->GetComponent<BoxCollider>()); }
  // Touches a new piece of magic and lets its deferred destroy run.
  Ref<GameObject> Collect() {
    Ref<GameObject> piece = Volume("Magic");
    Touch(piece.get());
    Steps(1);
    // The Ref is false if the fairy has taken the piece, which callers use as their check.
    return piece;
  }

  FollowRig* rig = nullptr;
  GameObject* controls = nullptr;
  GameObject* fairyObject = nullptr;
  ControlFairy* fairy = nullptr;
};

TEST_F(MagicTest, StartShowsTheControlsAndPointsTheCameraAtTheFairy) {
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_EQ(rig->target, &fairyObject->transform());
  EXPECT_FLOAT_EQ(rig->closestDistance, 15);
}

TEST_F(MagicTest, EveryDoorPassFlipsInsideAndOutside) {
  GameObject* door = Volume("Door");
  // Odd passes lead in and set 6, even ones lead out and set 25. The starting distance of 15 does
  // not come back.
  const float expected[] = {6, 25, 6, 25};
  for (int i = 0; i < 4; ++i) {
    Touch(door);
    EXPECT_EQ(fairy->entered(), i % 2 == 0) << "pass " << i + 1;
    EXPECT_FLOAT_EQ(rig->closestDistance, expected[i]) << "pass " << i + 1;
  }
  EXPECT_EQ(fairy->collected(), 0);
}

TEST_F(MagicTest, FifthPieceHidesTheControlsAtOnceAndCompletesFourSecondsLater) {
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Collect()) << "the piece is gone";
  EXPECT_EQ(fairy->collected(), 4);
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_FALSE(fairy->IsInvoking("LevelComplete"));

  // Taken before Collect, which itself steps the world once, so that the 4 s count from the touch.
  const double fifth = Now();
  Collect();
  EXPECT_FALSE(controls->activeSelf());
  RunUntil(fifth + 3.9);
  EXPECT_FALSE(LoggedAt("Level Complete"));
  RunUntil(fifth + 4.1);
  ASSERT_TRUE(LoggedAt("Level Complete"));
  EXPECT_NEAR(*LoggedAt("Level Complete") - fifth, 4, 0.03);
}

TEST_F(MagicTest, SixthPieceInTheWaitIsCountedButStartsNothing) {
  for (int i = 0; i < 5; ++i) Collect();
  // Read one step after the fifth touch, and the tolerance of 0.03 s below covers that step of
  // 0.02 s.
  const double fifth = Now();
  // In the middle of the 4 s wait. Had the sixth piece restarted it, completion would come about 6
  // s after the fifth instead of 4.
  RunUntil(fifth + 2);
  EXPECT_FALSE(Collect()) << "the sixth is gone too";
  EXPECT_EQ(fairy->collected(), 6);
  EXPECT_FALSE(controls->activeSelf());

  RunUntil(fifth + 4.1);
  ASSERT_TRUE(LoggedAt("Level Complete"));
  EXPECT_NEAR(*LoggedAt("Level Complete") - fifth, 4, 0.03);
  EXPECT_FALSE(fairy->IsInvoking("LevelComplete"));  // no second completion on its way
}

TEST_F(MagicTest, OnlyTheNamesCountNotTheTags) {
  GameObject* taggedMagic = Volume("Sparkle", "Magic");
  GameObject* taggedDoor = Volume("Gate", "Door");
  // The right word in lower case shows that the name is compared with regard to case.
  GameObject* lowerCase = Volume("magic");
  for (GameObject* o : {taggedMagic, taggedDoor, lowerCase}) Touch(o);
  Steps(1);
  for (Ref<GameObject> o : {taggedMagic, taggedDoor, lowerCase}) EXPECT_TRUE(o) << "still there";
  EXPECT_EQ(fairy->collected(), 0);
  EXPECT_FALSE(fairy->entered());
  // Still the starting distance, so the object tagged Door did not act as a door.
  EXPECT_FLOAT_EQ(rig->closestDistance, 15);
}

TEST_F(MagicTest, TheFairyTwinklesOnEachPieceOfMagicAndOnNothingElse) {
  auto* sound = fairyObject->AddComponent<AudioSource>();
  sound->clip = AudioClip::Tone(880, 0.3f);
  fairyObject->AddComponent<TouchSound>()->touching = "Magic";
  auto* chime = fairyObject->GetComponent<TouchSound>();
  // One object has another name and one carries Magic merely as its tag; neither may set off the
  // sound.
  for (GameObject* other : {Volume("Door"), Volume("Sparkle", "Magic")})
    chime->OnTriggerEnter(*other->GetComponent<BoxCollider>());
  EXPECT_FALSE(sound->isPlaying());
  chime->OnTriggerEnter(*Volume("Magic")->GetComponent<BoxCollider>());
  EXPECT_TRUE(sound->isPlaying());
}

// The fairy's flight, through the same named axes the stick and the climb buttons feed.
class FlightTest : public MissionsTest {
 protected:
  void SetUp() override {
    view = &Make("Camera")->transform();
    view->SetEulerAngles({20, 90, 0});  // looking along +x, tilted down
    fairyObject = Make("Fairy", nullptr, {0, 3, 0});
    fairyObject->AddComponent<SphereCollider>()->radius = 0.4f;
    auto* body = fairyObject->AddComponent<Rigidbody>();
    // With gravity the fairy would sink whenever the controls are let go, and it is expected to
    // hover.
    body->useGravity = false;
    // Keeps the physics from turning the body; the turn towards the flight direction is seen on
    // the child model instead.
    body->constraints.bits = RigidbodyConstraints::kFreezeRotation;
    model = &Make("Model", fairyObject)->transform();
    flight = fairyObject->AddComponent<FairyFlight>();
    flight->model = model;
    flight->view = view;
    // Centre and full size give an area from -20 to 20 in x and z and from 0 to 10 in height.
    flight->areaCenter = {0, 5, 0};
    flight->areaSize = {40, 10, 40};
  }
  Vec3 Position() { return fairyObject->transform().position(); }
  // The value stays until it is set again, so letting go means holding 0.
  void Hold(const std::string& axis, float value) { world.input().SetAxis(axis, value); }

  Transform* view = nullptr;
  Transform* model = nullptr;
  GameObject* fairyObject = nullptr;
  FairyFlight* flight = nullptr;
};

TEST_F(FlightTest, StickFliesRelativeToTheCameraHeadingAndTheModelTurnsThatWay) {
  struct Case {
    float x, y;
    Vec3 direction;  // on the ground, for a camera looking along +x
    float facing;    // the model's yaw once it has turned
  };
  // The camera's yaw of 90 makes +x its forward and -z its right. Stick (1, 0) therefore flies
  // towards -z, and the model faces 180.
  const Case cases[] = {
      {0, 1, {1, 0, 0}, 90},
      {0, -1, {-1, 0, 0}, 270},
      {1, 0, {0, 0, -1}, 180},
      {-1, 0, {0, 0, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stick " << c.x << ", " << c.y);
    // Back to the middle, so that no case begins near the soft edges.
    fairyObject->transform().SetPosition({0, 3, 0});
    Hold("FairyH", c.x);
    Hold("FairyV", c.y);
    const Vec3 start = Position();
    RunUntil(Now() + 2);
    const Vec3 moved = Position() - start;
    EXPECT_GT(glm::dot(moved, c.direction), 4) << "gentle, but it gets somewhere";
    // What remains after removing the part along the direction is drift. A flight following the
    // camera's tilt of 20 degrees would lose over 1 unit of height in 4 and fail here.
    EXPECT_NEAR(glm::length(moved - c.direction * glm::dot(moved, c.direction)), 0, 0.3f);
    EXPECT_LE(glm::length(flight->velocity()), flight->speed + 1e-3f);
    ExpectAngle(c.facing, model->eulerAngles().y, 3);
    EXPECT_NEAR(model->eulerAngles().x, 0, 1e-3f);
    Hold("FairyH", 0);
    Hold("FairyV", 0);
    // Gives the fairy time to slow down, so the next direction does not start with speed left from
    // this one.
    RunUntil(Now() + 2);
    EXPECT_LT(glm::length(flight->velocity()), 0.1f) << "it slows to a hover when let go";
  }
}

TEST_F(FlightTest, ClimbAndDescendButtonsMoveItUpAndDown) {
  Hold("FairyClimb", 1);
  RunUntil(1);
  const float up = Position().y;
  EXPECT_GT(up, 4.5f);
  Hold("FairyDescend", 1);  // both held: it hovers
  RunUntil(3);
  // The allowance is for the climb speed still running out after the second button goes down.
  EXPECT_NEAR(Position().y, up, 0.6f);
  Hold("FairyClimb", 0);
  RunUntil(4);
  EXPECT_LT(Position().y, up - 1);
}

TEST_F(FlightTest, SoftEdgesKeepItInsideTheArea) {
  // Full stick and full climb towards a corner for a long time: it eases to a stop at the edges.
  Hold("FairyV", 1);
  Hold("FairyClimb", 1);
  RunUntil(20);
  const Vec3 p = Position();
  // The edges are centre plus half the size: 0 + 20 in x and 5 + 5 in height. The fairy must stop
  // within the last unit before them.
  EXPECT_LE(p.x, 20);
  EXPECT_GT(p.x, 19);
  EXPECT_LE(p.y, 10);
  EXPECT_GT(p.y, 9);
  EXPECT_LT(glm::length(flight->velocity()), 0.5f);

  // Pushed beyond an edge (by a wall, say), it drifts back in even while the stick pushes out.
  fairyObject->transform().SetPosition({23, 5, 0});
  // The fairy was put 3 units beyond the edge at 20 and has 4 s to return, with FairyV still held
  // at 1.
  RunUntil(24);
  EXPECT_LT(Position().x, 20.1f);
}

// The sparkle trail runs out from the fairy along the line to the first piece still there, goes on
// to the next once that one is collected, and stops when none is left.
TEST_F(MissionsTest, TheSparkleTrailLeadsFromTheFairyToTheNextPieceOfMagic) {
  GameObject* fairy = Make("Fairy", nullptr, {0, 2, 0});
  GameObject* pieces = Make("MagicPieces");
  // Both pieces share a name, so their order under the parent decides which one comes first.
  Ref<GameObject> first = Make("Magic", pieces, {10, 2, 0});
  Ref<GameObject> second = Make("Magic", pieces, {0, 2, 10});
  GameObject* way = Make("Way");
  auto* sparkles = way->AddComponent<ParticleSystem>();
  auto* trail = way->AddComponent<SparkleTrail>();
  trail->from = &fairy->transform();
  trail->pieces = pieces;
  // Where the trail is, as (distance out from the fairy, distance off the line to `piece`).
  auto along = [&](const GameObject& piece) {
    // Measures from the fairy's position (0, 2, 0), with `to` as the unit direction to the piece.
    const Vec3 p = way->transform().position(), to = glm::normalize(piece.transform().position() - Vec3(0, 2, 0));
    // The dot product is the distance along that line; the length left after subtracting this part
    // is the distance off it.
    const float out = glm::dot(p - Vec3(0, 2, 0), to);
    return Vec2(out, glm::length(p - Vec3(0, 2, 0) - to * out));
  };

  RunUntil(SparkleTrail::kFlightTime / 2);
  // The piece is 10 units away, so at half the flight time the trail should be about half way out.
  EXPECT_NEAR(along(*first).x, 5.3f, 0.3f);
  EXPECT_NEAR(along(*first).y, 0, 1e-3f);
  // Stands in for collecting the piece. The second lies at a right angle to it, so a trail still
  // on the old line, 5 units out, would measure 5 units off the new one.
  world.Destroy(first.get());
  Steps(2);
  EXPECT_NEAR(along(*second).y, 0, 1e-3f);
  EXPECT_GT(along(*second).x, 0);
  EXPECT_TRUE(sparkles->isPlaying());
  world.Destroy(second.get());
  // With no piece left there is nowhere to lead, and the particles must stop.
  Steps(2);
  EXPECT_FALSE(sparkles->isPlaying());
}

TEST_F(MissionsTest, ShippedLevelNineFliesOnItsOwnCameraInAndOutOfTheGate) {
  SetLevel(9);
  ASSERT_TRUE(world.LoadSceneNow("GamePlay")) << world.loadError();
  Steps(2);
  GameObject* fairyObject = world.Find("/Levels/Level9/Fairy");
  ASSERT_NE(fairyObject, nullptr);
  auto* fairy = fairyObject->GetComponent<ControlFairy>();
  GameObject* cam = world.Find("/Levels/Level9/FairyCam");
  auto* rig = cam->GetComponent<FollowRig>();
  EXPECT_FALSE(world.Find("/FreeRegCam")->activeSelf());
  EXPECT_EQ(Camera::Main(world), cam->GetComponent<Camera>());
  EXPECT_EQ(rig->target, &fairyObject->transform());
  EXPECT_FLOAT_EQ(rig->closestDistance, 15);
  EXPECT_TRUE(world.Find("/Canvas/pnGamePlay/FairyControls")->activeSelf());
  int pieces = 0;
  // Counts by name, as the fairy does, and five are needed to complete the level.
  for (GameObject* o : world.Find("/Levels/Level9/MagicPieces")->children()) pieces += o->name() == "Magic";
  EXPECT_GE(pieces, 5);

  // Straight ahead through the gate: in (closer camera), then back out again.
  auto runUntil = [&](auto done) {
    // Gives up after 12 s of world time and returns the condition once more, so a flight that
    // misses the gate fails the assertion instead of looping on.
    for (double end = Now() + 12; !done() && Now() < end;) world.Step();
    return done();
  };
  world.input().SetAxis("FairyV", 1);
  ASSERT_TRUE(runUntil([&] { return fairy->entered(); })) << "never came in";
  EXPECT_FLOAT_EQ(rig->closestDistance, 6);
  EXPECT_GE(fairy->collected(), 2) << "the pieces on the way";
  // Flies on for a second, so that it is clear of the gate before turning back and enters it anew.
  RunUntil(Now() + 1);
  world.input().SetAxis("FairyV", -1);
  ASSERT_TRUE(runUntil([&] { return !fairy->entered(); })) << "never went out";
  EXPECT_FLOAT_EQ(rig->closestDistance, 25);
  // The loop ends in the frame of the flip, so this is the place where the fairy counted as
  // outside again.
  EXPECT_LT(fairyObject->transform().position().x, -5) << "flipped in the gate, on the way out";
}

}  // namespace
}  // namespace cw::test
