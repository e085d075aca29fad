#include "engine/physics/vehicle.h"
#include "engine/render/install.h"
#include "physics_fixture.h"

namespace cw::test {
namespace {

// The shipped physics sample, played headless: the loader drives through its parking trigger,
// the crate and the ball come to rest.
TEST(PhysicsDemoScene, LoaderDrivesThroughTheParkingTriggerAndTheCratesSettle) {
  RegisterPhysicsComponents();
  RegisterRenderComponents();
  World world;
  InstallPhysics(world, {});
  ASSERT_TRUE(world.LoadSceneNow("physics_demo")) << world.loadError();
  GameObject* stop = world.Find("/_Stop");
  auto* recorder = stop->AddComponent<Recorder>();
  world.input().SetAxis("Vertical", 1);
  world.RunFor(6);
  EXPECT_EQ(recorder->heard, (Strings{"enter Loader", "exit Loader"}));
  EXPECT_GT(world.Find("/Loader")->transform().up().y, 0.97f);
  EXPECT_NEAR(world.Find("/Crate")->transform().position().y, 0.5f, 0.1f);
  EXPECT_LT(world.Find("/Ball")->transform().position().y, 1.6f);  // on the ground or on the crate
  for (const char* body : {"/Crate", "/Ball"})
    EXPECT_LT(glm::length(world.Find(body)->GetComponent<Rigidbody>()->velocity()), 0.1f) << body;
}

}  // namespace
}  // namespace cw::test
