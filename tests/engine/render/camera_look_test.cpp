// A part of the scene giving the camera its own view distance and fog while it is active.
#include "engine/render/camera_look.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "render_fixture.h"

namespace cw {
namespace {

TEST(CameraLook, TheCameraTakesTheLookWhileItsObjectIsActiveAndGetsItsOwnBackAfter) {
  World world;
  test::SetUpRendering(world, false);
  auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
  camera->farClip = 400;
  camera->fogStart = 60;
  camera->fogEnd = 220;
  GameObject* valley = world.CreateObject("Valley");
  valley->SetActive(false);
  auto* look = valley->AddComponent<CameraLook>();
  look->camera = camera;
  look->farClip = 1600;
  look->fogStart = 350;
  look->fogEnd = 1400;
  EXPECT_FLOAT_EQ(camera->farClip, 400) << "not while inactive";

  valley->SetActive(true);
  EXPECT_FLOAT_EQ(camera->farClip, 1600);
  EXPECT_FLOAT_EQ(camera->fogStart, 350);
  EXPECT_FLOAT_EQ(camera->fogEnd, 1400);

  valley->SetActive(false);
  EXPECT_FLOAT_EQ(camera->farClip, 400);
  EXPECT_FLOAT_EQ(camera->fogStart, 60);
  EXPECT_FLOAT_EQ(camera->fogEnd, 220);
}

}  // namespace
}  // namespace cw
