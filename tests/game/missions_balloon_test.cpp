// The balloon of level 4: flight by its commands, the markers it meets, the timed loading and the
// guiding arrow.
#include "engine/physics/box_collider.h"
#include "game/flow/game_manager.h"
#include "game/missions/directional_arrow.h"
#include "game/missions/hydrogen_balloon.h"
#include "missions_fixture.h"

namespace cw::test {
namespace {

// Flies a balloon through a hand-built level 4 and checks its height, heading, commands and timed
// events. The constructor builds the objects, wires them to the component and runs one step, so
// each test begins with a balloon that has started. Tests give commands through the button
// handlers or by setting the flags, advance in steps of 0.02 s and read the pose back. Touch puts
// the balloon into a trigger marker and returns the time from which the later checkpoints are
// counted.
class BalloonTest : public MissionsTest {
 protected:
  // The component's fields are filled after it is added but before the first step, so they are in
  // place by the time it runs. The door, seat and loading spot get different turns, which keeps a
  // missing or swapped rotation from passing.
  BalloonTest() {
    SetLevel(4);
    blackOut = Hidden("BlackOut");
    gameOver = Hidden("pnGameOver");
    auto* gm = Make("GameManager")->AddComponent<GameManager>();
    gm->fadinOutScreen = blackOut;
    gm->pnGameOver = gameOver;

    controls = Make("BalloonControls");
    btnStart = Make("btnStart", controls);
    btnStop = Hidden("btnStop", controls);
    // The balloon flies in a frame lifted 100 above the world, so heights are local.
    GameObject* sky = Make("Sky", nullptr, {0, 100, 0});
    GameObject* o = Make("Balloon", sky);
    o->AddComponent<BoxCollider>()->size = {4, 6, 4};
    bunting = Hidden("Bunting", o);  // the first child: shown once loaded
    door = Make("Door", o, {2, 0, 0});
    seat = Make("Seat", o, {0, 0.5f, 0.5f});
    seat->transform().SetLocalEulerAngles({0, 30, 0});
    loadingSpot = Make("LoadingSpot", nullptr, {500, 10, 500});
    loadingSpot->transform().SetEulerAngles({0, 180, 0});
    sofa = Make("Sofa", nullptr, {505, 10, 500});
    landing = Marker("InitialStop", {-500, 100, 0});
    landing->transform().SetEulerAngles({0, 45, 0});
    // Hidden until the furniture is picked up; a test that wants to land without that has to
    // activate it first.
    landing->SetActive(false);
    balloon = o->AddComponent<HydrogenBalloon>();
    balloon->btnStart = btnStart;
    balloon->btnStop = btnStop;
    balloon->initialStop = landing;
    balloon->controls = controls;
    balloon->newPosition = &loadingSpot->transform();
    balloon->purnicherPosition = &seat->transform();
    balloon->purnichrer = sofa;
    balloon->door = door;
    // Far ahead on purpose: the longest flight measured here covers 140, so contact with a marker
    // comes from Touch and not from flying.
    pickUp = Marker("Furnicher", {0, 100, 1000});
    arrow = Make("Arrow", o, {0, 5, 0})->AddComponent<DirectionalArrow>();
    arrow->target = &pickUp->transform();
    // Switched off before the first step, so that finding them active later shows the balloon
    // turned them on.
    controls->SetActive(false);
    Steps(1);
  }

  GameObject* Hidden(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = Make(name, parent);
    o->SetActive(false);
    return o;
  }
  GameObject* Marker(const std::string& name, Vec3 at) {
    GameObject* o = Make(name, nullptr, at);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {10, 10, 10};
    box->isTrigger = true;
    return o;
  }
  // Puts the balloon into a marker and runs until the contact is in; returns its frame's time.
  double Touch(const Ref<GameObject>& marker) {
    // A world position, since the markers are not children of Sky. A marker at world height 100
    // puts the balloon at local height 0.
    Body().SetPosition(marker->transform().position());
    Steps(1);
    return Now();
  }
  Transform& Body() { return balloon->transform(); }
  float Height() { return Body().localPosition().y; }

  GameObject *blackOut, *gameOver, *controls, *btnStart, *btnStop, *bunting, *door, *seat, *loadingSpot, *sofa;
  Ref<GameObject> landing, pickUp;  // read as empty once the balloon has removed them
  HydrogenBalloon* balloon = nullptr;
  DirectionalArrow* arrow = nullptr;
};

TEST_F(BalloonTest, ShowsItsControlsAndFliesItsOwnObject) {
  EXPECT_TRUE(controls->activeSelf());
  // The constructor leaves balon unset, so the component must have filled in its own object.
  EXPECT_EQ(balloon->balon, &balloon->gameObject());
  // The other tests count on these numbers: at 100 a second a step moves the balloon by 2, and at
  // 200 degrees a second it turns by 4.
  EXPECT_FLOAT_EQ(balloon->maxHeight, 90);
  EXPECT_FLOAT_EQ(balloon->minHeight, -159.5f);
  EXPECT_FLOAT_EQ(balloon->speed, 100);
  EXPECT_FLOAT_EQ(balloon->trunSpeed, 200);
}

TEST_F(BalloonTest, StartClimbsToTheTopWhileFlyingForwardsThenKeepsTheHeight) {
  Body().SetLocalPosition({0, 50, 0});
  // Sets the climb as well as forward flight, so the balloon rises without the up button being
  // held.
  balloon->BtnStart();
  EXPECT_TRUE(btnStop->activeSelf());
  EXPECT_FALSE(btnStart->activeSelf());
  Steps(10);  // 0.2 s: 20 up and 20 forwards
  EXPECT_NEAR(Height(), 70, 1e-3f);
  EXPECT_NEAR(Body().localPosition().z, 20, 1e-3f);
  // The climb from 50 to 90 is over after 20 steps in all, while forward flight runs through all
  // 50 steps: 50 times 2 is 100.
  Steps(40);
  EXPECT_NEAR(Height(), 90, 1e-3f);
  EXPECT_NEAR(Body().localPosition().z, 100, 1e-3f);
  EXPECT_TRUE(balloon->goUp) << "the climb command stays set at the top";

  // Sinking at the top clears the climb, so letting go leaves the balloon where it got to.
  balloon->DownPointerDown();
  Steps(10);
  EXPECT_FALSE(balloon->goUp);
  EXPECT_NEAR(Height(), 70, 1e-3f);
  balloon->DownPointerUp();
  Steps(10);
  EXPECT_NEAR(Height(), 70, 1e-3f);
  // Forward flight has gone on through climb, sink and hover: 70 steps of 2 make 140.
  EXPECT_NEAR(Body().localPosition().z, 140, 1e-3f);

  // Stop ends forward flight only: a held climb goes on.
  balloon->UpPointerDown();
  balloon->BtnStop();
  EXPECT_TRUE(btnStart->activeSelf());
  EXPECT_FALSE(btnStop->activeSelf());
  Steps(5);
  EXPECT_NEAR(Height(), 80, 1e-3f);
  EXPECT_NEAR(Body().localPosition().z, 140, 1e-3f);
}

TEST_F(BalloonTest, ClimbWinsOverSinkBelowTheTopAndSinkingStopsAtTheBottomWithItsCommandSet) {
  struct Case {
    float height;
    bool up, down;
    float after;  // height after 0.1 s
    bool upAfter, downAfter;
  };
  // The limit is tested before the move. From -150 the steps reach -152, -154, -156, -158 and then
  // -160, because -158 is still above the bottom of -159.5. A balloon that is already lower, as at
  // -170, is not lifted back.
  const Case cases[] = {
      {0, true, true, 10, true, false},              // below the top the climb wins and clears the sink
      {90, true, true, 80, false, true},             // at the top the sink runs and clears the climb
      {-159.5f, false, true, -159.5f, false, true},  // at the bottom nothing happens, the command stays
      {-170, false, true, -170, false, true},
      {-150, false, true, -159.5f - 0.5f, false, true},  // may pass the bottom by less than a frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "height " << c.height);
    Body().SetLocalPosition({0, c.height, 0});
    balloon->goUp = c.up;
    balloon->goDown = c.down;
    Steps(5);
    EXPECT_NEAR(Height(), c.after, 1e-3f);
    EXPECT_EQ(balloon->goUp, c.upAfter);
    EXPECT_EQ(balloon->goDown, c.downAfter);
  }
}

TEST_F(BalloonTest, TurnsByTheStepAndRightWinsWhenBothAreHeld) {
  balloon->RighPointerDown();
  balloon->LeftPointerDown();
  Steps(10);  // 0.2 s at 200 degrees a second
  ExpectAngle(40, Body().eulerAngles().y);
  // The left button is still held, so it takes over once the right one is released: 5 steps of 4
  // degrees bring 40 back to 20.
  balloon->RighPointerUp();
  Steps(5);
  ExpectAngle(20, Body().eulerAngles().y);
  balloon->LeftPointerUp();
  Steps(5);
  ExpectAngle(20, Body().eulerAngles().y);

  // Forward is the balloon's own.
  balloon->goFarward = true;
  // The heading is now 20 degrees, so flight along the world's z axis would fail the direction
  // check below.
  const Vec3 from = Body().position();
  Steps(5);
  const Vec3 moved = Body().position() - from;
  EXPECT_NEAR(glm::length(moved), 10, 1e-3f);
  EXPECT_NEAR(glm::dot(glm::normalize(moved), Body().forward()), 1, 1e-4f);
}

TEST_F(BalloonTest, PickUpLoadsTheFurnitureOnItsTimeline) {
  // The balloon has to be flying, or the cleared commands and the standstill after contact would
  // prove nothing.
  balloon->BtnStart();
  const double t0 = Touch(pickUp);
  EXPECT_FALSE(pickUp) << "the marker is removed";
  EXPECT_FALSE(balloon->goUp);
  EXPECT_FALSE(balloon->goFarward);
  EXPECT_TRUE(blackOut->activeSelf());
  const Vec3 stopped = Body().position();
  Steps(5);
  EXPECT_EQ(Body().position(), stopped);

  // The checkpoints lie shortly before and after each event: the move to the loading spot at 1.5
  // s, the door from 3.5 s, the furniture from 4.5 s, the door closing from 6.5 s and the start
  // button at 7.5 s.
  RunUntil(t0 + 1.45);
  EXPECT_EQ(Body().position(), stopped);
  EXPECT_FALSE(landing->activeSelf());
  RunUntil(t0 + 1.55);
  EXPECT_NEAR(glm::distance(Body().position(), loadingSpot->transform().position()), 0, 1e-3f);
  ExpectAngle(180, Body().eulerAngles().y);
  EXPECT_TRUE(bunting->activeSelf());
  EXPECT_TRUE(landing->activeSelf());
  EXPECT_EQ(arrow->target, &landing->transform());

  RunUntil(t0 + 3.45);
  EXPECT_EQ(door->transform().localEulerAngles(), Vec3(0));
  RunUntil(t0 + 4.45);
  // The door takes about a second to swing through 90 degrees, so after 0.95 s it should stand
  // near 85.
  EXPECT_GT(door->transform().localEulerAngles().y, 80);
  EXPECT_EQ(sofa->transform().position(), Vec3(505, 10, 500)) << "the furniture waits until 4.5 s";

  RunUntil(t0 + 4.55);
  ExpectAngle(90, door->transform().localEulerAngles().y);
  // The furniture becomes a child of the balloon when it starts to move, then needs up to two
  // seconds to reach the seat.
  EXPECT_EQ(sofa->transform().parent(), &Body());
  EXPECT_NE(sofa->transform().position(), Vec3(505, 10, 500));
  RunUntil(t0 + 6.55);
  EXPECT_NEAR(glm::distance(sofa->transform().position(), seat->transform().position()), 0, 1e-3f);
  EXPECT_LT(AngleBetween(sofa->transform().rotation(), seat->transform().rotation()), 0.05f);
  EXPECT_LT(door->transform().localEulerAngles().y, 89.9f) << "the door closes from 6.5 s";

  RunUntil(t0 + 7.45);
  EXPECT_FALSE(btnStart->activeSelf());
  RunUntil(t0 + 7.6);
  EXPECT_EQ(door->transform().localEulerAngles(), Vec3(0));
  EXPECT_TRUE(btnStart->activeSelf());
  EXPECT_FALSE(btnStop->activeSelf());
}

TEST_F(BalloonTest, TheArrowFacesItsTargetAndHoldsStillOnceThePickUpMarkerIsGone) {
  Body().SetPosition({0, 100, 500});
  Steps(1);
  const Transform& a = arrow->transform();
  EXPECT_NEAR(glm::dot(a.forward(), glm::normalize(pickUp->transform().position() - a.position())), 1, 1e-4f);
  EXPECT_NEAR(a.right().y, 0, 1e-4f) << "the world's up is up";

  const double t0 = Touch(pickUp);
  const Quat held = a.rotation();
  // Shifts the balloon while the arrow has no target. An arrow still aiming at the old spot would
  // have to turn, so an unchanged rotation shows that it holds.
  Body().Translate({0, 0, 30});
  RunUntil(t0 + 1.4);
  EXPECT_EQ(a.rotation(), held);
  RunUntil(t0 + 1.6);
  EXPECT_NEAR(glm::dot(a.forward(), glm::normalize(landing->transform().position() - a.position())), 1, 1e-4f);
}

TEST_F(BalloonTest, LandingTurnsToTheMarkerAndCompletesTwoSecondsLater) {
  landing->SetActive(true);
  // Sets all three commands, so that the check after contact shows each one being cleared.
  balloon->goUp = balloon->goDown = balloon->goFarward = true;
  const double t0 = Touch(landing);
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_FALSE(landing) << "the marker is removed";
  EXPECT_FALSE(balloon->goUp || balloon->goDown || balloon->goFarward);
  RunUntil(t0 + 1.05);
  ExpectAngle(45, Body().eulerAngles().y);
  RunUntil(t0 + 1.95);
  EXPECT_FALSE(LoggedAt("Level Complete"));
  RunUntil(t0 + 2.1);
  // An assertion, because the next check dereferences the logged time.
  ASSERT_TRUE(LoggedAt("Level Complete"));
  EXPECT_NEAR(*LoggedAt("Level Complete") - t0, 2, 0.03);
}

TEST_F(BalloonTest, BoundaryStopsForwardFlightAndSinkingButNotTheClimb) {
  balloon->BtnStart();
  // Adds sinking to the climb and forward flight that BtnStart has set, so a single contact shows
  // which commands are cleared and which stay.
  balloon->goDown = true;
  Touch(Marker("Boundary", {0, 100, -300}));
  EXPECT_FALSE(balloon->goFarward);
  EXPECT_FALSE(balloon->goDown);
  EXPECT_TRUE(balloon->goUp);
  EXPECT_TRUE(btnStart->activeSelf());
  EXPECT_FALSE(btnStop->activeSelf());
  // Taken after the contact step, so that the step's own movement does not count: 5 more steps of
  // 2 give the 10.
  const float h = Height();
  Steps(5);
  EXPECT_NEAR(Height(), h + 10, 1e-3f);
  EXPECT_FALSE(LoggedAt("Game Over Fun"));
}

TEST_F(BalloonTest, AMountainEndsTheGameAtOnceAndOtherNamesDoNothing) {
  balloon->BtnStart();
  // Names are matched whole and by case: neither the small first letter nor the extra s ends the
  // game.
  Touch(Marker("mountain", {300, 100, 0}));
  Touch(Marker("Mountains", {-300, 100, 0}));
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_FALSE(LoggedAt("Game Over Fun"));

  Touch(Marker("Mountain", {0, 100, -300}));
  EXPECT_FALSE(controls->activeSelf());
  // Touch has run a single step, so the game over comes without a delay, unlike the two seconds
  // after a landing.
  EXPECT_TRUE(LoggedAt("Game Over Fun"));
  EXPECT_TRUE(gameOver->activeSelf());
  EXPECT_TRUE(balloon->goUp && balloon->goFarward) << "the commands are left as they were";
}

}  // namespace
}  // namespace cw::test
