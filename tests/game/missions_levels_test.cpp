// Levels 2 to 5 as shipped: the gameplay scene at that level, played through the machines' inputs.
#include <cmath>
#include <functional>

#include "engine/camera/follow_rig.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/raycast.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/vehicle.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/missions/crane_controller.h"
#include "game/missions/freak_manager.h"
#include "game/missions/hook.h"
#include "game/missions/hydrogen_balloon.h"
#include "game/missions/painting_machine.h"
#include "game/missions/placing_objects.h"
#include "missions_fixture.h"

namespace cw::test {
namespace {

class LevelsTest : public MissionsTest {
 protected:
  // The level has to be set before the load, since the scene comes up at that level. The two steps
  // then let its components start before a test looks at them.
  void Open(int level) {
    SetLevel(level);
    ASSERT_TRUE(world.LoadSceneNow("GamePlay")) << world.loadError();
    Steps(2);
  }

  // Runs until `done` holds or `seconds` have passed; false on the time-out.
  template <class Fn>
  bool RunUntilTrue(Fn done, double seconds) {
    // The condition is tested before the clock, so one that already holds costs no frame and one
    // that comes true on the last frame still counts. The deadline is in game time, which stands
    // still during a pause.
    const double end = Now() + seconds;
    while (!done()) {
      if (Now() >= end) return false;
      world.Step();
    }
    return true;
  }

  // Every part sits on its target at the placed scale.
  void ExpectAllPlaced(const PlacingObjects& placing) {
    // An empty list would let the loop pass without checking a single part.
    ASSERT_FALSE(placing.placingObjects.empty());
    for (size_t i = 0; i < placing.placingObjects.size(); ++i) {
      const Transform& part = placing.placingObjects[i]->transform();
      // Parts and targets are paired by index, so both lists have to keep the same order and
      // length.
      const Transform& target = *placing.placingObjectsPositions[i];
      SCOPED_TRACE(part.gameObject().name());
      EXPECT_NEAR(glm::distance(part.position(), target.position()), 0, 1e-3f);
      EXPECT_LT(AngleBetween(part.rotation(), target.rotation()), 0.05f);
      EXPECT_NEAR(part.localScale().x, 0.8f, 1e-4f);
    }
  }

  // A finger on a control of the gameplay panels, as a child's would be.
  void Finger(const std::string& path, PointerPhase phase, int finger = 1) {
    UiSystem* ui = UiSystem::Of(world);
    const std::optional<Vec2> at = ui->ScreenCentre(*At(path));
    ASSERT_TRUE(at) << path << " is not on screen";
    ui->InjectPointer(finger, phase, *at);
    world.Step();
  }
  // A second finger, so that a control held by the first stays held; it lifts where it pressed (a
  // button that acts on the press may be gone by then).
  void Tap(const std::string& path) {
    UiSystem* ui = UiSystem::Of(world);
    const std::optional<Vec2> at = ui->ScreenCentre(*At(path));
    ASSERT_TRUE(at) << path << " is not on screen";
    for (PointerPhase phase : {PointerPhase::Down, PointerPhase::Up}) {
      ui->InjectPointer(2, phase, *at);
      world.Step();
    }
  }
  // Closes the briefing card once it is up.
  void CloseBriefing() {
    RunUntil(Now() + 1.2);
    Tap("/Canvas/MissionPanel/Card/btnClose");
    RunUntil(Now() + 1.2);
  }
};

// At throws for a path that does not exist and puts the whole path in the message, which is why
// the other tests can use its result without asking for null. The loader's real path has one
// letter more.
TEST_F(LevelsTest, AWrongObjectNameFailsWithTheName) {
  Open(2);
  try {
    At("/Machines/WheelLoder");
    ADD_FAILURE() << "found";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "no object at /Machines/WheelLoder");
  }
}

// Held when the pause hides the controls and let go during the pause: after resuming, nothing
// goes on by itself, by finger or by key.
TEST_F(LevelsTest, ControlsHeldIntoAPauseLetGoWhenItHidesThem) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "key" : "finger");
    Open(3);
    CloseBriefing();
    auto* crane = At("/Machines/TowerCrane")->GetComponent<CraneController>();
    const std::string button = "/Canvas/pnGamePlay/CraneControls/btnHookDown";
    if (byKey) {
      world.input().SetKey("e", true);
      world.Step();
    } else {
      Finger(button, PointerPhase::Down);
    }
    const float before = crane->rope->transform().localScale().y;
    RunUntil(Now() + 0.5);
    ASSERT_GT(crane->rope->transform().localScale().y, before) << "the rope does not pay out";
    Tap("/Overlay/btnPause");
    ASSERT_TRUE(At("/Overlay/pnPause")->activeSelf());
    if (byKey) {
      world.input().SetKey("e", false);
      world.Step();
    } else {
      UiSystem::Of(world)->InjectPointer(1, PointerPhase::Up, Vec2(0));
      world.Step();
    }
    Tap("/Overlay/pnPause/btnResume");
    const float resumed = crane->rope->transform().localScale().y;
    RunUntil(Now() + 1);
    EXPECT_EQ(crane->rope->transform().localScale().y, resumed);
    EXPECT_EQ(crane->DownUpStat, 0);

    Open(2);
    CloseBriefing();
    if (byKey) {
      world.input().SetKey("w", true);
      world.Step();
    } else {
      Finger("/Canvas/pnGamePlay/DriveControls/Forward", PointerPhase::Down);
    }
    EXPECT_EQ(world.input().GetAxis("Vertical"), 1);
    Tap("/Overlay/btnPause");
    EXPECT_EQ(world.input().GetAxis("Vertical"), 0);
    if (byKey) {
      world.input().SetKey("w", false);
      world.Step();
    } else {
      UiSystem::Of(world)->InjectPointer(1, PointerPhase::Up, Vec2(0));
      world.Step();
    }
    Tap("/Overlay/pnPause/btnResume");
    RunUntil(Now() + 0.5);
    EXPECT_EQ(world.input().GetAxis("Vertical"), 0);
  }
}

TEST_F(LevelsTest, LevelTwoDrivenOntoTheBayBuildsTheCastleAndCompletesTenSecondsLater) {
  Open(2);
  GameObject* loader = At("/Machines/WheelLoader");
  ASSERT_TRUE(loader && loader->activeInHierarchy());
  EXPECT_TRUE(At("/Levels/Level2/Level2Walls")->activeSelf());
  auto* placing = At("/Levels/Level2/Placing")->GetComponent<PlacingObjects>();
  ASSERT_NE(placing, nullptr);
  EXPECT_EQ(placing->placingObjects.size(), placing->placingObjectsPositions.size());

  // A Ref reads as null once its object is destroyed. Parking destroys this marker, and that is
  // how the arrival is noticed.
  Ref<GameObject> stop = At("/Levels/Level2/Site/ParkingSpot/_Stop");
  world.input().SetAxis("Vertical", 1);
  ASSERT_TRUE(RunUntilTrue([&] { return !stop; }, 15)) << "the loader never reached the bay";
  const double parked = Now();
  EXPECT_FLOAT_EQ(loader->GetComponent<Rigidbody>()->drag, 200);

  // Held throttle no longer moves it.
  const Vec3 there = loader->transform().position();
  RunUntil(parked + 2);
  // The axis is still at 1, so this shows that parking cuts the drive; the half unit leaves room
  // for settling.
  EXPECT_LT(glm::distance(loader->transform().position(), there), 0.5f);
  EXPECT_FLOAT_EQ(At("/FreeRegCam")->GetComponent<FollowRig>()->closestDistance, 40);

  RunUntil(parked + 10.5);
  ASSERT_TRUE(LoggedAt("Level Complete"));
  // Timing starts on the frame where the marker was found gone, so the allowance covers the frame
  // or two between that and the start of the sequence.
  EXPECT_NEAR(*LoggedAt("Level Complete") - parked, 10, 0.05);
  ExpectAllPlaced(*placing);
  for (auto& pillar : placing->biggPillars) {
    EXPECT_TRUE(pillar->activeSelf()) << pillar->name();
    EXPECT_EQ(pillar->transform().localScale(), Vec3(1)) << pillar->name();
  }
  EXPECT_TRUE(At("/Canvas/pnLevelComplete")->activeSelf());
}

TEST_F(LevelsTest, LevelTwoLoaderLetGoStopsShortOfTheBay) {
  Open(2);
  Ref<GameObject> stop = At("/Levels/Level2/Site/ParkingSpot/_Stop");
  auto* vehicle = At("/Machines/WheelLoader")->GetComponent<Vehicle>();
  world.input().SetAxis("Vertical", 1);
  RunUntil(Now() + 1.5);
  world.input().SetAxis("Vertical", 0);
  RunUntil(Now() + 8);
  EXPECT_TRUE(stop) << "the loader rolled on into the bay by itself";
  EXPECT_LT(std::abs(vehicle->forwardSpeed()), 0.05f);
}

TEST_F(LevelsTest, LevelThreeCranePicksARoofByTouchAndPlacesEveryRoof) {
  Open(3);
  auto* crane = At("/Machines/TowerCrane")->GetComponent<CraneController>();
  ASSERT_TRUE(crane && crane->isActiveAndEnabled());
  auto* hook = crane->hook->GetComponent<Hook>();
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(world.FindObjectOfType<FreakManager>()->Crane, crane);
  for (GameObject* roof : world.FindGameObjectsWithTag("PickAble")) {
    EXPECT_NE(roof->GetComponent<BoxCollider>(), nullptr) << roof->name();
    EXPECT_NE(roof->GetComponent<Rigidbody>(), nullptr) << roof->name();
  }
  auto* placing = At("/Levels/Level3/Placing")->GetComponent<PlacingObjects>();
  ASSERT_EQ(placing->placingObjects.size(), 4u);

  // Trolley out to the roof straight ahead of the jib, then the rope down until the hook touches it.
  GameObject* roof = nullptr;
  const Vec3 ahead = crane->rotatPart->TransformPoint({0, 0, 6});
  for (auto& r : placing->placingObjects)
    if (!roof ||
        glm::distance(Vec2(r->transform().position().x, r->transform().position().z), Vec2(ahead.x, ahead.z)) <
            glm::distance(Vec2(roof->transform().position().x, roof->transform().position().z), Vec2(ahead.x, ahead.z)))
      roof = r.get();
  world.input().SetAxis("TowerCranV", 1);
  ASSERT_TRUE(RunUntilTrue([&] { return crane->scrollPart->localPosition().z >= 6; }, 5));
  world.input().SetAxis("TowerCranV", 0);
  crane->UpPointerDown();
  ASSERT_TRUE(RunUntilTrue([&] { return hook->isPick; }, 5)) << "the hook never touched the roof";
  EXPECT_EQ(hook->placingObject, roof);
  EXPECT_TRUE(crane->stopMove);
  crane->UpPointerUp();
  RunUntil(Now() + 1.3);
  EXPECT_FALSE(crane->stopMove);

  // Up a little, then round to the green spot.
  crane->DownPointerDown();
  RunUntil(Now() + 0.6);
  crane->DownPointerUp();
  world.input().SetAxis("TowerCranH", -1);
  GameObject* placer = At("/Levels/Level3/Placer");
  ASSERT_TRUE(RunUntilTrue([&] { return !placer->activeSelf(); }, 10)) << "the roof never reached the spot";
  world.input().SetAxis("TowerCranH", 0);
  const double placed = Now();
  EXPECT_TRUE(LoggedAt("trigger enter with: Placer"));
  auto* rig = At("/FreeRegCam")->GetComponent<FollowRig>();
  EXPECT_EQ(rig->target, &At("/Levels/Level3/CastleView")->transform());
  EXPECT_FLOAT_EQ(rig->closestDistance, 45);

  RunUntil(placed + 3);
  ASSERT_TRUE(LoggedAt("Level Complete"));
  EXPECT_NEAR(*LoggedAt("Level Complete") - placed, 2, 0.05);
  ExpectAllPlaced(*placing);
}

// The valley edges and the mountain met in turn flying level from `from` along `heading` (degrees
// from +z towards +x), through anything else on the way, up to the first mountain:
// "Boundary Mountain" when the edge is met first; no "Mountain" when the flight leaves the world.
std::string EdgesUpToAMountain(const World& world, Vec3 from, float heading) {
  const Vec3 way(std::sin(glm::radians(heading)), 0, std::cos(glm::radians(heading)));
  std::string met;
  RaycastHit hit;
  while (Raycast(world, from, way, 5000, &hit, true) && met.size() < 100) {
    const std::string& name = hit.object->name();
    if (name == "Boundary" || name == "Mountain") met += met.empty() ? name : " " + name;
    if (name == "Mountain") break;
    from = hit.point + way * 0.01f;  // a ray from inside a volume passes out of it
  }
  return met;
}

// From wherever the balloon starts or is taken to, every heading at every height it can fly meets an
// edge of the valley, which stops it, and then a mountain, which ends the game: there is no way out.
TEST_F(LevelsTest, LevelFourValleyIsRingedByItsEdgeAndMountainsAtEveryHeadingAndHeight) {
  Open(4);
  auto* balloon = At("/Levels/Level4/Flight/Balloon")->GetComponent<HydrogenBalloon>();
  const float frame = At("/Levels/Level4/Flight")->transform().position().y;
  const struct {
    const char* name;
    Vec3 at;
  } starts[] = {
      {"the launch pad", balloon->transform().position()},
      {"the pick-up", At("/Levels/Level4/Furnicher")->transform().position()},
      {"the loading spot", At("/Levels/Level4/LoadingSpot/BalloonSpot")->transform().position()},
  };
  std::vector<float> heights;
  for (float h = balloon->minHeight; h < balloon->maxHeight; h += 10) heights.push_back(frame + h);
  heights.push_back(frame + balloon->maxHeight);
  for (const auto& start : starts)
    for (float y : heights) {
      std::string open;
      for (int heading = 0; heading < 360; heading += 5) {
        const std::string met = EdgesUpToAMountain(world, {start.at.x, y, start.at.z}, float(heading));
        if (met.rfind("Boundary ", 0) != 0 || !met.ends_with(" Mountain"))
          open += fmt::format(" {} ({})", heading, met);
      }
      EXPECT_EQ(open, "") << "from " << start.name << " at height " << y;
    }
}

// Flown by the buttons: turned round on the pad to the west, where the valley once had an opening at
// the top height, the balloon is stopped at the edge, and flown on it meets the mountain.
TEST_F(LevelsTest, LevelFourFlownWestAtTheTopIsStoppedAtTheEdgeThenMeetsTheMountain) {
  Open(4);
  CloseBriefing();
  auto* balloon = At("/Levels/Level4/Flight/Balloon")->GetComponent<HydrogenBalloon>();
  const std::string controls = "/Canvas/pnGamePlay/BalloonControls/";
  Finger(controls + "btnRight", PointerPhase::Down);
  ASSERT_TRUE(RunUntilTrue([&] { return std::abs(DeltaAngle(balloon->transform().eulerAngles().y, 270)) < 2; }, 2));
  Finger(controls + "btnRight", PointerPhase::Up);
  Tap(controls + "btnStart");

  ASSERT_TRUE(RunUntilTrue([&] { return At(controls + "btnStart")->activeSelf(); }, 20)) << "no edge";
  EXPECT_GE(balloon->transform().localPosition().y, balloon->maxHeight) << "at the top height";
  EXPECT_FALSE(LoggedAt("Game Over Fun"));
  RunUntil(Now() + 1);  // Go shows again, and the child taps it
  Tap(controls + "btnStart");
  ASSERT_TRUE(RunUntilTrue([&] { return LoggedAt("Game Over Fun").has_value(); }, 5)) << "no mountain";
  EXPECT_TRUE(At("/Canvas/pnGameOver")->activeSelf());
}

TEST_F(LevelsTest, LevelFiveSprayedAtTheGroundLeavesItAndCountsNothingAndPaintsTheCastleUpTo80Percent) {
  Open(5);
  auto* machine = At("/Machines/PaintingMachine")->GetComponent<PaintingMachine>();
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(machine->totalObjects, 10);
  Ref<GameObject> spot = At("/Levels/Level5/Destination");
  world.input().SetAxis("Vertical", 1);
  ASSERT_TRUE(RunUntilTrue([&] { return !spot; }, 15)) << "the machine never reached the painting spot";
  world.input().SetAxis("Vertical", 0);
  RunUntil(Now() + 2.1);
  ASSERT_TRUE(At("/Canvas/pnGamePlay/PaintingControls/Paint")->activeSelf());

  // Straight down at the ground in front of the machine: the spray passes the ground's collider.
  machine->rotatePart->SetLocalEulerAngles({60, 0, 0});
  machine->StartPainting();
  RunUntil(Now() + 2);
  auto* ground = At("/Levels/Level5/Site/GroundCollider")->GetComponent<BoxCollider>();
  ASSERT_NE(ground, nullptr);
  EXPECT_TRUE(ground->enabled());
  EXPECT_EQ(machine->currCount, 0);
  const Vec3 standing = machine->transform().position();

  // Swept over the castle, low to high, the parts take their paints until the level completes.
  for (float pitch : {-4.0f, -16.0f, -28.0f})
    for (float yaw = -25; yaw <= 25; yaw += 0.5f) {
      machine->rotatePart->SetLocalEulerAngles({pitch, yaw, 0});
      Steps(1);
    }
  RunUntil(Now() + 2);
  EXPECT_TRUE(LoggedAt("Level Complete"));
  EXPECT_GE(machine->currCount, 8);
  GameObject* keep = At("/Levels/Level5/Castle/Keep/Fairytale Castle");
  EXPECT_EQ(keep->GetComponent<MeshRenderer>()->sharedMaterial()->name, "Paint4");
  EXPECT_LT(glm::distance(machine->transform().position(), standing), 0.1f) << "the machine stands on the ground";

  // Done: the spray stops, and what it missed takes its paint, so the castle looks as the later
  // levels show it, renderer for renderer.
  EXPECT_FALSE(machine->paintingParticles->GetComponent<ParticleSystem>()->isPlaying());
  RunUntil(Now() + 3);
  std::function<void(const GameObject&, const GameObject&)> same = [&](const GameObject& painted,
                                                                       const GameObject& finished) {
    auto* a = painted.GetComponent<MeshRenderer>();
    auto* b = finished.GetComponent<MeshRenderer>();
    ASSERT_EQ(a != nullptr, b != nullptr) << painted.Path();
    if (a) {
      EXPECT_EQ(a->sharedMaterial()->name, b->sharedMaterial()->name) << painted.Path();
    }
    ASSERT_EQ(painted.children().size(), finished.children().size()) << painted.Path();
    for (size_t i = 0; i < painted.children().size(); ++i) same(*painted.children()[i], *finished.children()[i]);
  };
  same(*At("/Levels/Level5/Castle"), *At("/Levels/Level9/Castle"));
}

}  // namespace
}  // namespace cw::test
