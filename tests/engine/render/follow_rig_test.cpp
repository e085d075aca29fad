// The orbiting follow rig: yaw, pitch and distance; the wall-clip guard and its closest distance.
#include "engine/camera/follow_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/install.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/install.h"
#include "engine/physics/raycast.h"
#include "engine/tween/install.h"
#include "engine/tween/tweens.h"
#include "render_fixture.h"

namespace cw {
namespace {

class Rig : public testing::Test {
 protected:
  Rig() {
    RegisterPhysicsComponents();
    RegisterCameraComponents();
    InstallPhysics(world, {});
    target = world.CreateObject("Loader");
    target->transform().SetPosition({2, 0, 3});
    target->AddComponent<BoxCollider>()->size = Vec3(2);  // the guard must not stop at its own target
    rig = world.CreateObject("Camera")->AddComponent<FollowRig>();
    rig->target = &target->transform();
    rig->yaw = 90;
    rig->pitch = 30;
    rig->distance = 10;
    rig->closestDistance = 4;
  }

  // Where the camera sits `d` away at the given angles.
  Vec3 Expected(float yaw, float d) const {
    return target->transform().position() + Euler({30, yaw, 0}) * Vec3(0, 0, -d);
  }
  Vec3 CameraAt() const { return rig->transform().position(); }
  float Away() const { return glm::distance(CameraAt(), target->transform().position()); }

  World world;
  GameObject* target;
  FollowRig* rig;
};

TEST_F(Rig, SitsAtYawPitchAndDistanceLookingAtTheTargetAndEasesToChanges) {
  world.Step();
  EXPECT_LT(glm::distance(CameraAt(), Expected(90, 10)), 1e-3f) << "placed at once on the first frame";
  const Vec3 forward = rig->transform().forward();
  EXPECT_GT(glm::dot(forward, glm::normalize(target->transform().position() - CameraAt())), 0.9999f);

  // A new yaw at run time: on its way after a frame, there after a while.
  rig->yaw = 180;
  world.Step();
  EXPECT_GT(glm::distance(CameraAt(), Expected(90, 10)), 0.1f);
  EXPECT_GT(glm::distance(CameraAt(), Expected(180, 10)), 0.1f);
  world.RunFor(3);
  EXPECT_LT(glm::distance(CameraAt(), Expected(180, 10)), 0.01f);

  // A closest distance beyond the distance pulls the camera back, smoothly.
  rig->closestDistance = 15;
  world.Step();
  EXPECT_GT(Away(), 10.01f);
  EXPECT_LT(Away(), 14.5f);
  world.RunFor(3);
  EXPECT_NEAR(Away(), 15, 0.01f);

  // The target moves: followed.
  target->transform().SetPosition({-20, 0, 0});
  world.RunFor(3);
  EXPECT_LT(glm::distance(CameraAt(), Expected(180, 15)), 0.02f);
}

TEST_F(Rig, AWallBringsTheCameraInFrontButNeverCloserThanTheClosestDistance) {
  struct Case {
    float closest;
    float expectedMin, expectedMax;
  } cases[] = {
      {3, 3, 5.7f},    // in front of the wall 6 m out
      {8, 8, 8.001f},  // would have to come nearer than 8: stays at 8, behind the wall
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closest);
    rig->closestDistance = c.closest;
    rig->Snap();
    ASSERT_NEAR(Away(), 10, 1e-3f);
    // A wall across the line from target to camera, 6 m out.
    const Vec3 out = glm::normalize(CameraAt() - target->transform().position());
    GameObject* wall = world.CreateObject("Wall");
    wall->transform().SetPosition(target->transform().position() + out * 6.0f);
    wall->transform().SetRotation(LookRotation(out));
    wall->AddComponent<BoxCollider>()->size = Vec3(8, 8, 0.3f);
    world.Step();
    EXPECT_GE(Away(), c.expectedMin - 1e-3f);
    EXPECT_LE(Away(), c.expectedMax);

    // Once the wall is gone the camera moves back out, smoothly.
    world.Destroy(wall);
    world.Step();
    world.Step();
    EXPECT_LT(Away(), 9.9f);
    world.RunFor(3);
    EXPECT_NEAR(Away(), 10, 0.01f);
  }
}

TEST_F(Rig, AWallAtTheClosestDistanceLiftsTheCameraToLookOverIt) {
  // A courtyard wall 2 m behind the target, 5 m high: at closest distance 8 it hides the target.
  rig->distance = 8;
  rig->closestDistance = 8;
  rig->liftPitch = 80;
  GameObject* wall = world.CreateObject("Wall");
  wall->transform().SetPosition(target->transform().position() + Vec3(-2, 2.5f, 0));
  wall->AddComponent<BoxCollider>()->size = Vec3(0.5f, 5, 20);
  world.RunFor(2);
  EXPECT_NEAR(Away(), 8, 0.01f);
  const Vec3 camera = CameraAt();
  EXPECT_GT(camera.y, 5) << "above the wall";
  RaycastHit hit;
  const Vec3 toTarget = target->transform().position() - camera;
  EXPECT_FALSE(Raycast(world, camera, glm::normalize(toTarget), glm::length(toTarget) - 1.5f, &hit))
      << "the view is clear, hit " << (hit.object ? hit.object->name() : "");
  EXPECT_LT(camera.y, 8 * std::sin(glm::radians(76.f))) << "no higher than it needs";

  // The wall gone, it settles back to its pitch.
  world.Destroy(wall);
  world.RunFor(3);
  EXPECT_LT(glm::distance(CameraAt(), Expected(90, 8)), 0.01f);
}

TEST_F(Rig, WithoutATargetItStaysWhereItIsPut) {
  world.Step();
  rig->target = nullptr;
  rig->transform().SetPosition({1, 2, 3});  // a tween moving it, say
  world.RunFor(1);
  EXPECT_EQ(CameraAt(), Vec3(1, 2, 3));
}

// The largest step the camera takes in one frame while `move` runs for `seconds`.
float LargestStep(World& world, const Transform& camera, double seconds) {
  float largest = 0;
  for (double t = 0; t < seconds; t += 1.0 / 60) {
    const Vec3 before = camera.position();
    world.Step();
    largest = std::max(largest, glm::distance(before, camera.position()));
  }
  return largest;
}

TEST_F(Rig, ATweenOfTheRigWithoutATargetMovesTheOrbitPointAndTheNextTargetIsReachedWithoutAJump) {
  InstallTweens(world, {});
  for (const bool ownCamera : {true, false}) {
    SCOPED_TRACE(ownCamera ? "a camera of its own" : "the rig is the camera");
    GameObject* rigObject = world.CreateObject("Rig");
    auto* tour = rigObject->AddComponent<FollowRig>();
    tour->yaw = 180;
    tour->distance = 10;
    if (ownCamera) tour->camera = &world.CreateObject("Camera", rigObject)->transform();
    const Transform& view = ownCamera ? *tour->camera : tour->transform();
    GameObject* stop = world.CreateObject("Stop");
    stop->transform().SetPosition({0, 0, -50});  // well away from the fixture's loader and its collider
    tour->target = &stop->transform();
    world.RunFor(1);

    // Off to the next viewpoint, 40 m away, over 2 s, with no target meanwhile.
    GameObject* next = world.CreateObject("Next");
    next->transform().SetPosition({40, 0, -50});
    tour->target = nullptr;
    const Vec3 offset = view.position() - stop->transform().position();
    Tweens::Move(tour->transform(), next->transform().position() + (ownCamera ? Vec3(0) : offset), 2);
    EXPECT_LT(LargestStep(world, view, 2.1), 1.5f) << "smooth on the way";
    if (ownCamera) {
      EXPECT_LT(glm::distance(view.position(), next->transform().position() + offset), 1e-3f)
          << "the view moved with the point";
    }

    // Following the viewpoint it arrived at: no jump back to where the last target was.
    tour->target = &next->transform();
    EXPECT_LT(LargestStep(world, view, 2), 0.05f);
    EXPECT_LT(glm::distance(view.position(), next->transform().position() + offset), 0.05f);
    world.Destroy(rigObject);
    world.Step();
  }
}

TEST(RigScene, ReadsItsFieldsFromTheSceneFile) {
  test::ScratchContent content;
  content.Write("scenes/rig.json", R"({"objects": [
    {"name": "Loader", "position": [4, 0, 0]},
    {"name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "FollowRig", "target": "/Loader", "yaw": 90, "pitch": 25, "distance": 12, "closestDistance": 10,
       "sharpness": 3, "wallMargin": 0.2}]}]})");
  World world(test::ContentAt(content.dir()));
  RegisterCameraComponents();
  ASSERT_TRUE(world.LoadSceneNow("rig")) << world.loadError();
  world.Step();
  const FollowRig* rig = world.Find("Main Camera")->GetComponent<FollowRig>();
  EXPECT_EQ(rig->target, &world.Find("Loader")->transform());
  EXPECT_EQ(rig->closestDistance, 10);
  EXPECT_NEAR(rig->currentDistance(), 12, 1e-4f);
  EXPECT_LT(rig->transform().position().x, 4 - 10) << "yaw 90 looks along +x, so the camera sits towards -x";
}

}  // namespace
}  // namespace cw
