// The path follower, the wheel mover and the texture scroller.
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/missions/follow_way_points.h"
#include "game/missions/move_offset.h"
#include "game/missions/way_points.h"
#include "game/missions/wheel_mover.h"
#include "missions_fixture.h"

namespace cw::test {
namespace {

// Checks three separate movers against the fixture's fixed frame length, so that distances and
// angles can be worked out from frame counts. Follower builds a path and a walker already set to
// follow it; the tests then step the world and read the waypoint id, position or speed. The wheel
// and the texture need no path and share the last test.
class MoversTest : public MissionsTest {
 protected:
  // A path through the given points and a follower at `start` heading for waypoint 0.
  FollowWayPoints* Follower(std::vector<Vec3> points, Vec3 start, float speed) {
    auto* path = Make("Path")->AddComponent<WayPoints>();
    for (size_t i = 0; i < points.size(); ++i)
      path->paht_objs.push_back(&Make(fmt::format("W{}", i), &path->gameObject(), points[i])->transform());
    GameObject* walker = Make("Walker", nullptr, start);
    auto* f = walker->AddComponent<FollowWayPoints>();
    f->pathToFollow = path;
    f->speed = speed;
    return f;
  }
};

TEST_F(MoversTest, AFollowerSwitchesWaypointWithinReachCutsTheCornerAndLoopsBack) {
  auto* f = Follower({{5, 0, 0}, {5, 0, 5}}, {0, 0, 0}, 10);
  // 0.2 s a frame would be coarse; the fixture's 0.02 s frame moves 0.2 a frame.
  double switchedAt = -1;
  while (Now() < 1 && switchedAt < 0) {
    world.Step();
    if (f->currentWayPointID == 1) switchedAt = Now();
  }
  // At 0.2 a frame, 20 frames bring it from 0 to x = 4, which is 1 unit from the waypoint; the
  // next frame, ending at 0.42 s, makes the switch.
  EXPECT_NEAR(switchedAt, 0.42, 0.011) << "the first frame that starts within 1 unit of waypoint 0";
  EXPECT_GT(glm::distance(f->transform().position(), Vec3(5, 0, 0)), 0.1f) << "it did not pass through it";

  while (Now() < 3 && f->currentWayPointID == 1) world.Step();
  EXPECT_EQ(f->currentWayPointID, 0) << "after the last waypoint it heads back to the first";
  const float before = glm::distance(f->transform().position(), Vec3(5, 0, 0));
  Steps(5);
  // Five frames of 0.2 close 1 unit; 0.9 leaves room for rounding.
  EXPECT_LT(glm::distance(f->transform().position(), Vec3(5, 0, 0)), before - 0.9f);

  // Already within reach at its first frame: on to the next at once.
  auto* near = Follower({{0.5f, 0, 0}, {9, 0, 0}}, {0, 0, 0}, 1);
  world.Step();
  EXPECT_EQ(near->currentWayPointID, 1);
}

TEST_F(MoversTest, ADestinationTriggerStopsOnlyAFollowerToldToStopThere) {
  for (const bool stops : {true, false}) {
    SCOPED_TRACE(stops);
    // In 2 s it could cover 10 of the 20 units, so it passes the door at 4 but cannot reach the
    // waypoint.
    auto* f = Follower({{20, 0, 0}}, {0, 0, 0}, 5);
    f->stopAtDestination = stops;
    f->gameObject().AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* door = Make("Door", nullptr, {4, 0, 0});
    door->SetTag("Destination");
    door->AddComponent<BoxCollider>()->isTrigger = true;
    RunUntil(Now() + 2);
    EXPECT_EQ(f->speed, stops ? 0 : 5);
    // The next round uses the same places in the same world, so the old walker and door have to go
    // first.
    world.Destroy(&f->gameObject());
    world.Destroy(door);
    world.Step();
  }
}

TEST_F(MoversTest, AWheelTurnsAFixedAmountPerFrameAndATextureScrollsWithGameTime) {
  auto* wheel = Make("Wheel")->AddComponent<WheelMover>();
  wheel->Y = true;
  Steps(3);
  ExpectAngle(30, wheel->transform().localEulerAngles().y);

  GameObject* water = Make("Water");
  auto* renderer = water->AddComponent<MeshRenderer>();
  water->AddComponent<MoveOffset>();
  // The offset follows the game clock itself, 0.5 a second: 2 s gives 1. Adding up from the
  // object's creation, three frames in, would give only 0.97.
  RunUntil(2);
  EXPECT_NEAR(renderer->material().textureOffset.x, 1, 1e-4);
  EXPECT_EQ(renderer->material().textureOffset.y, 0);
  world.time().SetTimeScale(0);
  Steps(20);
  EXPECT_NEAR(renderer->material().textureOffset.x, 1, 1e-4) << "paused game time holds it";
}

}  // namespace
}  // namespace cw::test
