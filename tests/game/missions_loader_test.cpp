// The wheel loader: parking on "_Stop" and the building sequence that follows, and the trailer.
#include "engine/camera/follow_rig.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/vehicle.h"
#include "game/flow/game_manager.h"
#include "game/missions/loader.h"
#include "game/missions/placing_objects.h"
#include "missions_fixture.h"

namespace cw::test {
namespace {

// Runs the wheel loader through its two sequences, parking and unloading, and checks when each
// step shows. Build makes the scene and sets the pointers the tests read, so it comes first. Park
// or UnloadLoader then starts a sequence, and RunUntil brings the game clock to just before and
// just after an expected step. Two tests set the time scale to zero to tell steps that wait on
// game time from those that go on through a pause.
class LoaderTest : public MissionsTest {
 protected:
  // `level2`: the loader as level 2 has it, building the castle and showing its walls.
  void Build(bool level2) {
    blackOut = Make("BlackOut");
    blackOut->SetActive(false);
    gameManager = Make("GameManager")->AddComponent<GameManager>();
    gameManager->fadinOutScreen = blackOut;
    rig = Make("Camera")->AddComponent<FollowRig>();
    rig->closestDistance = 10;

    walls = Make("Level2Walls");
    walls->SetActive(false);
    placing = Make("Placing")->AddComponent<PlacingObjects>();
    part = Make("Wall", nullptr, {0, 0, 20});
    placing->placingObjects = {part};
    placing->placingObjectsPositions = {&Make("WallTarget", nullptr, {0, 3, 30})->transform()};
    pillar = Make("BigPillar", nullptr, {5, 0, 30});
    pillar->transform().SetLocalScale(Vec3(0.2f));
    pillar->SetActive(false);
    placing->biggPillars = {pillar};
    placing->raiseBigPillars = level2;

    // A loader standing on nothing: no gravity, so it stays where it is.
    GameObject* o = Make("WheelLoader");
    body = o->AddComponent<Rigidbody>();
    body->useGravity = false;
    o->AddComponent<BoxCollider>();
    vehicle = o->AddComponent<Vehicle>();
    trailer = Make("Trailer", o, {0, 0.5f, -3});
    // The quarter turn about y is there to be kept: the unload test tips the trailer about z and
    // expects y to stay at 90.
    trailer->transform().SetLocalEulerAngles({0, 90, 0});
    door = Make("TailDoor", trailer, {2, 0, 0});
    load = Make("Load", trailer);
    button = Make("btnUnload");
    loader = o->AddComponent<Loader>();
    loader->trailer = trailer;
    loader->trailerDoor = door;
    loader->objToUnload = load;
    loader->btnUnload = button;
    if (level2) loader->level2Walls = walls;
    loader->buildsCastle = level2;
  }

  // A trigger box 30 units below the loader, out of reach of its collider; the tests pass it to
  // OnTriggerEnter themselves.
  GameObject* Spot(const std::string& name) {
    GameObject* o = Make(name, nullptr, {0, -30, 0});
    o->AddComponent<BoxCollider>()->isTrigger = true;
    return o;
  }

  // Parks now and returns the moment.
  double Park() {
    // Parking destroys the spot. The Ref turns false when that happens, which a raw pointer would
    // not show.
    Ref<GameObject> spot = Spot("_Stop");
    Steps(1);
    loader->OnTriggerEnter(*spot->GetComponent<BoxCollider>());
    Steps(1);
    EXPECT_FALSE(spot);
    return Now();
  }

  GameObject *blackOut, *walls, *part, *pillar, *trailer, *door, *load, *button;
  GameManager* gameManager = nullptr;
  FollowRig* rig = nullptr;
  PlacingObjects* placing = nullptr;
  Rigidbody* body = nullptr;
  Vehicle* vehicle = nullptr;
  Loader* loader = nullptr;
};

TEST_F(LoaderTest, ShowsTheLevelTwoWallsOnlyWhenItHasThem) {
  // The second Build adds to the same world, but `walls` then points at a new inactive object, so
  // the first round cannot affect the second check.
  for (bool level2 : {true, false}) {
    Build(level2);
    Steps(1);
    EXPECT_EQ(walls->activeSelf(), level2) << level2;
  }
}

TEST_F(LoaderTest, OnlyTheExactParkingNameParks) {
  Build(true);
  Steps(1);
  // Near misses by case, suffix, missing underscore and leading space. Parking destroys its spot,
  // so one that survives the step shows that the name was refused.
  for (const char* name : {"_stop", "_Stop1", "Stop", " _Stop"}) {
    GameObject* spot = Spot(name);
    loader->OnTriggerEnter(*spot->GetComponent<BoxCollider>());
    Steps(1);
    EXPECT_TRUE(spot) << name;
  }
  RunUntil(Now() + 5);
  EXPECT_FLOAT_EQ(body->drag, 0);
  EXPECT_TRUE(vehicle->canControl);
  EXPECT_FALSE(blackOut->activeSelf());
  EXPECT_FLOAT_EQ(rig->closestDistance, 10);
  EXPECT_FALSE(pillar->activeSelf());
}

TEST_F(LoaderTest, ParkingInLevelTwoCompletesTheLevelTenSecondsLater) {
  Build(true);
  const double t0 = Park();
  EXPECT_FLOAT_EQ(body->drag, 200);
  EXPECT_FALSE(vehicle->canControl);
  EXPECT_TRUE(blackOut->activeSelf());

  RunUntil(t0 + 1.9);
  EXPECT_FLOAT_EQ(rig->closestDistance, 10);
  RunUntil(t0 + 2.1);
  EXPECT_FLOAT_EQ(rig->closestDistance, 40);
  RunUntil(t0 + 4.45);
  EXPECT_EQ(part->transform().position(), Vec3(0, 0, 20)) << "placing started at 4 s, the part waits 0.5 s";
  RunUntil(t0 + 4.6);
  EXPECT_NE(part->transform().position(), Vec3(0, 0, 20));
  RunUntil(t0 + 5.1);
  EXPECT_FALSE(blackOut->activeSelf());
  RunUntil(t0 + 5.9);
  EXPECT_FALSE(pillar->activeSelf());
  RunUntil(t0 + 6.1);
  EXPECT_TRUE(pillar->activeSelf());
  RunUntil(t0 + 12);
  ASSERT_TRUE(LoggedAt("Level Complete"));
  // Placing starts at 4 s, the pillars rise 2 s later and grow for 1 s, and completion follows 3 s
  // after that: 4 + 2 + 1 + 3 = 10.
  EXPECT_NEAR(*LoggedAt("Level Complete") - t0, 10, 0.05);
}

TEST_F(LoaderTest, PauseDuringTheBlackOutDelaysEveryStep) {
  Build(true);
  const double t0 = Park();
  const double unscaled0 = world.time().unscaledTime();
  RunUntil(t0 + 1);
  world.time().SetTimeScale(0);
  // RunUntil counts game time, which stands still at scale 0, so the pause is run with RunFor. The
  // camera change due at 2 s must not come, as the game clock is held at about 1 s.
  world.RunFor(3);
  EXPECT_FLOAT_EQ(rig->closestDistance, 10);
  EXPECT_TRUE(blackOut->activeSelf());
  world.time().SetTimeScale(1);
  RunUntil(t0 + 12);
  ASSERT_TRUE(LoggedAt("Level Complete"));
  EXPECT_NEAR(*LoggedAt("Level Complete") - t0, 10, 0.05) << "in game time";
  EXPECT_NEAR(*LoggedAtUnscaled("Level Complete") - unscaled0, 10 + 3, 0.05) << "3 s later for a 3 s pause";
}

TEST_F(LoaderTest, ParkingWithoutBuildingLocksButPlacesNothing) {
  Build(false);
  const double t0 = Park();
  EXPECT_FLOAT_EQ(body->drag, 200);
  EXPECT_FALSE(vehicle->canControl);
  EXPECT_TRUE(blackOut->activeSelf());
  // 12 s is past the 10 s at which the building loader completes the level, so a late sequence
  // would be caught too.
  RunUntil(t0 + 12);
  EXPECT_FLOAT_EQ(rig->closestDistance, 10);
  EXPECT_EQ(part->transform().position(), Vec3(0, 0, 20));
  EXPECT_FALSE(LoggedAt("Level Complete"));
}

TEST_F(LoaderTest, UnloadTipsTheTrailerOutAndBackThenCompletesLevelTwo) {
  Build(true);
  Steps(1);
  const double t0 = Now();
  loader->UnloadLoader();
  EXPECT_FALSE(button->activeSelf());
  RunUntil(t0 + 3.05);
  ExpectAngle(-60, trailer->transform().localEulerAngles().z);
  ExpectAngle(90, trailer->transform().localEulerAngles().y);
  ExpectAngle(40, door->transform().localEulerAngles().z);
  // The load is a child of the trailer, so this is its own turn, on top of the trailer's -60.
  ExpectAngle(-40, load->transform().localEulerAngles().z);

  // 1.5 s after the tip everything turns back over 3 s, and then the level completes.
  RunUntil(t0 + 4.45);
  ExpectAngle(-60, trailer->transform().localEulerAngles().z);
  RunUntil(t0 + 7.4);
  EXPECT_FALSE(LoggedAt("Level Complete"));
  RunUntil(t0 + 7.6);
  for (GameObject* o : {trailer, door, load}) ExpectAngle(0, o->transform().localEulerAngles().z);
  ExpectAngle(90, trailer->transform().localEulerAngles().y);
  ASSERT_TRUE(LoggedAt("Level Complete"));
  EXPECT_NEAR(*LoggedAt("Level Complete") - t0, 7.5, 0.05);
}

TEST_F(LoaderTest, TrailerTipsWhilePausedButTheDoorWaits) {
  Build(true);
  Steps(1);
  loader->UnloadLoader();
  world.time().SetTimeScale(0);
  // The trailer turns on unscaled time and finishes its 3 s tip during the pause. The door and the
  // load turn on game time, which stopped before their first frame, so they stay at 0.
  world.RunFor(3.1);
  ExpectAngle(-60, trailer->transform().localEulerAngles().z);
  ExpectAngle(0, door->transform().localEulerAngles().z);
  ExpectAngle(0, load->transform().localEulerAngles().z);
  world.RunFor(3);
  ExpectAngle(-60, trailer->transform().localEulerAngles().z);  // the emptying waits on game time
}

}  // namespace
}  // namespace cw::test
