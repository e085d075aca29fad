// Level 10: the upright camera and the 60 s timer, the corn floor and the camera track, and the
// shipped finale.
#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/rect.h"
#include "game/fairy/camera_track.h"
#include "game/fairy/corn_floor.h"
#include "game/fairy/level10.h"
#include "game/flow/game_manager.h"
#include "missions_fixture.h"

namespace cw::test {
namespace {

// Tests the level 10 component on a minimal scene, then the corn floor and the camera track by
// themselves, and finally the shipped level. Build makes a GameManager, a camera and the Level10
// object and steps once, so a test finds them started and just turns the camera or lets the clock
// run. Completion shows as the log entry "Level Complete", whose time LoggedAt returns, empty if
// there is none. The FinaleTest cases use the plain missions fixture and so make or load their own
// scene.
class Level10Test : public MissionsTest {
 protected:
  void Build(bool keepsCamera = true) {
    Make("GameManager")->AddComponent<GameManager>();
    cam = Make("Camera", nullptr, {0, 10, -30});
    level10 = Make("Level10")->AddComponent<Level10>();
    // Without this link the camera still exists in the scene, so a test can check that it is left
    // untouched.
    if (keepsCamera) level10->myCam = cam;
    Steps(1);
  }
  GameObject* cam = nullptr;
  Level10* level10 = nullptr;
};

TEST_F(Level10Test, CameraTurnedAnyWayShowsOnlyItsHeadingInTheSameFrame) {
  Build();
  // All three axes are turned, so one step has to remove the pitch of 20 and the roll of 5 and yet
  // keep the heading of 135.
  cam->transform().SetEulerAngles({20, 135, 5});
  Steps(1);
  const Vec3 e = cam->transform().eulerAngles();
  ExpectAngle(0, e.x);
  ExpectAngle(135, e.y);
  ExpectAngle(0, e.z);
}

TEST_F(Level10Test, WithoutItsCameraTheCameraIsLeftAloneButTheTimerStillRuns) {
  Build(/*keepsCamera=*/false);
  cam->transform().SetEulerAngles({20, 135, 5});
  Steps(1);
  ExpectAngle(20, cam->transform().eulerAngles().x);
  RunUntil(61);
  EXPECT_TRUE(LoggedAt("Level Complete"));
}

TEST_F(Level10Test, CompletesSixtySecondsAfterItStarts) {
  Build();
  RunUntil(59.9);
  EXPECT_FALSE(LoggedAt("Level Complete"));
  RunUntil(60.1);
  // Asserted first, because the line below dereferences the optional time.
  ASSERT_TRUE(LoggedAt("Level Complete"));
  EXPECT_NEAR(*LoggedAt("Level Complete"), 60, 0.05);
}

TEST_F(Level10Test, LeavingBeforeSixtySecondsDropsTheEarlierTimer) {
  SetLevel(10);
  ASSERT_TRUE(world.LoadSceneNow("GamePlay")) << world.loadError();
  // A timer surviving from this first run would fire at 60 s, which is 30 s into the second. The
  // check at 59.9 s after the reload would then find its entry.
  RunUntil(30);
  ASSERT_TRUE(world.LoadSceneNow("GamePlay")) << world.loadError();  // played again
  const double again = Now();
  RunUntil(again + 59.9);
  EXPECT_FALSE(LoggedAt("Level Complete"));
  RunUntil(again + 60.1);
  ASSERT_TRUE(LoggedAt("Level Complete"));
  EXPECT_NEAR(*LoggedAt("Level Complete") - again, 60, 0.05);
}

using FinaleTest = MissionsTest;

TEST_F(FinaleTest, CornFloorLaysItsTilesOneAfterAnotherAndThenShowsTheCelebration) {
  GameObject* floor = Make("CornFloor");
  GameObject* tiles[] = {Make("Tile0", floor), Make("Tile1", floor), Make("Tile2", floor)};
  tiles[1]->transform().SetLocalScale(Vec3(2));  // each grows back to its own size
  GameObject* party = Make("Celebration");
  party->SetActive(false);
  auto* corn = floor->AddComponent<CornFloor>();
  // Three tiles spread over 4 s begin at 0, 2 and 4 s and grow for 0.5 s each. The last is
  // finished at 4.5 s, between the two looks at the celebration.
  corn->layTime = 4;
  corn->popTime = 0.5f;
  corn->whenLaid = party;
  Steps(1);
  // The first tile is left out because it starts growing at once and may no longer be at zero.
  for (GameObject* tile : {tiles[1], tiles[2]}) EXPECT_EQ(tile->transform().localScale(), Vec3(0)) << tile->name();

  auto size = [&](int i) { return tiles[i]->transform().localScale().x; };
  RunUntil(0.6);
  EXPECT_NEAR(size(0), 1, 1e-3f);
  EXPECT_EQ(size(1), 0);
  RunUntil(2.6);
  EXPECT_NEAR(size(1), 2, 1e-3f);
  EXPECT_EQ(size(2), 0);
  RunUntil(4.4);
  EXPECT_FALSE(party->activeSelf());
  RunUntil(4.6);
  EXPECT_NEAR(size(2), 1, 1e-3f);
  EXPECT_TRUE(party->activeSelf());
}

TEST_F(FinaleTest, CameraTrackPassesEachPointAtItsTimeCutsWhereTwoShareATimeAndHoldsAtTheLast) {
  GameObject* track = Make("Track");
  // Points 2 and 3 share the time 4, which makes a cut between them instead of a flight.
  struct Point {
    Vec3 position;
    float yaw, time;
  } points[] = {
      {{0, 2, 0}, 0, 0}, {{10, 2, 0}, 90, 2}, {{10, 4, 10}, 180, 4}, {{500, 4, 500}, 0, 4}, {{510, 4, 500}, 0, 5}};
  auto* camera = Make("Camera")->AddComponent<CameraTrack>();
  for (const Point& p : points) {
    GameObject* o = Make("P", track, p.position);
    o->transform().SetEulerAngles({0, p.yaw, 0});
    // Points and times are parallel lists: entry i of one belongs to entry i of the other, so they
    // are filled together.
    camera->points.push_back(&o->transform());
    camera->times.push_back(p.time);
  }
  Transform& cam = camera->transform();
  RunUntil(1);
  // Half way from x 0 to x 10. The wide band leaves room for a curved or eased path that is not at
  // exactly 5.
  EXPECT_GT(cam.position().x, 3);
  EXPECT_LT(cam.position().x, 7);
  ExpectAngle(45, cam.eulerAngles().y, 5);
  RunUntil(2.01);
  EXPECT_LT(glm::distance(cam.position(), points[1].position), 0.2f);
  ExpectAngle(90, cam.eulerAngles().y, 2);
  // Just before the cut. A curve that took the next point into account, hundreds of units away,
  // would drag the camera far off here.
  RunUntil(3.99);
  EXPECT_LT(glm::distance(cam.position(), points[2].position), 0.2f) << "no swing towards the next shot";
  // After the cut the camera covers 10 units in 1 s, so it may already be about 0.3 units past the
  // point.
  RunUntil(4.03);
  EXPECT_LT(glm::distance(cam.position(), points[3].position), 0.5f) << "cut";
  // Two seconds after the last time of 5, so the camera must be resting exactly on the last point.
  RunUntil(7);
  EXPECT_LT(glm::distance(cam.position(), points[4].position), 1e-4f);
  ExpectAngle(0, cam.eulerAngles().y);
}

TEST_F(FinaleTest, ShippedFinaleIsWatchedUprightAndEndsOnWellDoneWithoutNext) {
  SetLevel(10);
  ASSERT_TRUE(world.LoadSceneNow("GamePlay")) << world.loadError();
  Steps(2);
  GameObject* cam = world.Find("/Levels/Level10/FinaleCam");
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(Camera::Main(world), cam->GetComponent<Camera>());
  EXPECT_EQ(world.Find("/Levels/Level10")->GetComponent<Level10>()->myCam, cam);
  EXPECT_FALSE(world.Find("/Canvas/pnGamePlay")->activeSelf());
  EXPECT_FALSE(world.Find("/Canvas/MissionPanel")->activeSelf());

  // Samples the whole finale once a second up to just before the end at 60 s. Heading is left
  // unchecked, since the camera may turn that way.
  for (int s = 1; s <= 59; ++s) {
    RunUntil(s);
    const Vec3 e = cam->transform().eulerAngles();
    ExpectAngle(0, e.x);
    ExpectAngle(0, e.z);
  }
  // The floor must be laid and the celebration showing while the level is still running, before
  // the completion panel comes up.
  EXPECT_TRUE(world.Find("/Levels/Level10/Celebration")->activeSelf());
  for (GameObject* tile : world.Find("/Levels/Level10/CornFloor")->children())
    EXPECT_NEAR(tile->transform().localScale().x, 1, 1e-3f) << tile->name();
  EXPECT_FALSE(LoggedAt("Level Complete"));
  RunUntil(60.2);
  EXPECT_TRUE(LoggedAt("Level Complete"));
  EXPECT_TRUE(world.Find("/Canvas/pnLevelComplete")->activeSelf());
  EXPECT_FALSE(world.Find("/Canvas/pnLevelComplete/btnNext")->activeSelf());
  // Again and Menu close the gap Next leaves.
  for (const char* button : {"/Canvas/pnLevelComplete/btnReplay", "/Canvas/pnLevelComplete/btnMainMenu"})
    EXPECT_NEAR(std::abs(world.Find(button)->GetComponent<Rect>()->anchoredPosition().x), 150, 1) << button;
}

}  // namespace
}  // namespace cw::test
