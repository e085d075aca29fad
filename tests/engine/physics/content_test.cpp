/*
 * Tests for reading physics components from scene JSON. The tests write scene files into a scratch
 * folder, point a World at that folder through contentDir and load the scene by name. From there
 * one test compares the loaded fields with the JSON, one steps physics after each of two loads of
 * the same scene, and one expects the load to fail with a telling message. Component registration
 * must come before the first load, since scenes refer to components by type name.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/vehicle.h"
#include "physics_fixture.h"

namespace cw::test {
namespace {

// Scene files with physics components, read from a scratch content folder.
class PhysicsContent : public ::testing::Test {
 protected:
  // The folder has to exist before Write runs, because an ofstream does not create missing
  // directories.
  PhysicsContent() {
    RegisterPhysicsComponents();
    std::filesystem::create_directories(dir / "scenes");
  }
  ~PhysicsContent() override { std::filesystem::remove_all(dir); }

  // Replaces an earlier file of the same scene name. The temporary stream closes at the end of the
  // statement, so the file is complete before a load reads it.
  void Write(const std::string& scene, const std::string& json) {
    std::ofstream(dir / "scenes" / (scene + ".json")) << json;
  }

  // The test name keeps the folders of different tests apart. current_test_info() can be used here
  // because gtest constructs the fixture while its test is the current one.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("cw_physics_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// Loads without installing physics and never steps, so the values checked are those the loader
// wrote.
TEST_F(PhysicsContent, ReadsEachComponentsFields) {
  Write("loader", R"({"objects": [
    {"name": "Loader", "position": [0, 1, 0], "components": [
      {"type": "Rigidbody", "mass": 400, "drag": 0.5, "angularDrag": 2, "useGravity": false,
       "isKinematic": true, "constraints": ["FreezeRotationX", "FreezeRotationZ"], "centerOfMass": [0, -0.5, 0]},
      {"type": "BoxCollider", "size": [2, 1.5, 3.5], "center": [0, 0.75, 0]},
      {"type": "SphereCollider", "radius": 0.3, "isTrigger": true},
      {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8},
      {"type": "Vehicle", "frontWheels": ["/Loader/W"], "rearWheels": [], "maxSpeed": 6, "canControl": false}],
     "children": [{"name": "W"}]},
    {"name": "Catcher", "components": [{"type": "BoxCollider2D", "size": [2, 1], "offset": [0, 0.5]},
                                       {"type": "CircleCollider2D", "radius": 0.25}]}]})");
  World world({.contentDir = dir.string()});
  ASSERT_TRUE(world.LoadSceneNow("loader")) << world.loadError();
  GameObject* loader = world.Find("/Loader");
  auto* rb = loader->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->mass, 400);
  EXPECT_FLOAT_EQ(rb->drag, 0.5f);
  EXPECT_FALSE(rb->useGravity);
  EXPECT_TRUE(rb->isKinematic);
  // Comparing the whole bit set also shows that no constraint beyond the two listed was set.
  EXPECT_EQ(rb->constraints.bits, RigidbodyConstraints::kFreezeRotationX | RigidbodyConstraints::kFreezeRotationZ);
  EXPECT_EQ(rb->centerOfMass, Vec3(0, -0.5f, 0));
  auto* box = loader->GetComponent<BoxCollider>();
  EXPECT_EQ(Vec3(box->size), Vec3(2, 1.5f, 3.5f));
  EXPECT_TRUE(loader->GetComponent<SphereCollider>()->isTrigger);
  auto* vehicle = loader->GetComponent<Vehicle>();
  EXPECT_FALSE(vehicle->canControl);
  // The path names a child that the file lists after the component using it, so the reference must
  // reach an object that appears later.
  EXPECT_EQ(vehicle->frontWheels, std::vector<Ref<Transform>>{&world.Find("/Loader/W")->transform()});
  EXPECT_EQ(Vec2(world.Find("/Catcher")->GetComponent<BoxCollider2D>()->size), Vec2(2, 1));
}

TEST_F(PhysicsContent, EachSceneGetsAFreshWorldAndSurvivorsJoinIt) {
  Write("zone", R"({"objects": [{"name": "Zone", "components": [{"type": "BoxCollider", "size": [4, 4, 4],
                                                                 "isTrigger": true}]},
                                 {"name": "Crate", "components": [{"type": "BoxCollider"}]}]})");
  World world({.contentDir = dir.string()});
  world.SetClock(std::make_unique<FixedClock>(0.02));
  InstallPhysics(world, {});
  ASSERT_TRUE(world.LoadSceneNow("zone"));
  GameObject* keeper = world.CreateObject("Keeper");
  keeper->AddComponent<BoxCollider>();
  world.DontDestroyOnLoad(keeper);
  auto* first = world.Find("/Zone")->AddComponent<Recorder>();
  world.Step();
  // Crate and Keeper have no position set and both overlap the 4 m zone, which gives two enter
  // events.
  EXPECT_EQ(first->heard.size(), 2u);

  // The second load brings a new Zone, so it needs its own recorder and `first` must not be read
  // from here on. Only Keeper is carried over.
  ASSERT_TRUE(world.LoadSceneNow("zone"));
  auto* second = world.Find("/Zone")->AddComponent<Recorder>();
  world.Step();
  // Both enters fall in the same step and their order does not matter here, so they are sorted
  // before comparing.
  std::sort(second->heard.begin(), second->heard.end());
  EXPECT_EQ(second->heard, (Strings{"enter Crate", "enter Keeper"}));
}

TEST_F(PhysicsContent, BadSizesAndMassesFailTheLoadNamingFileObjectAndField) {
  struct Case {
    const char* component;
    const char* field;
  } cases[] = {
      {R"({"type": "BoxCollider", "size": [1, 0, 1]})", "BoxCollider.size"},
      {R"({"type": "BoxCollider", "size": [1, 1, -2]})", "BoxCollider.size"},
      {R"({"type": "SphereCollider", "radius": 0})", "SphereCollider.radius"},
      {R"({"type": "CapsuleCollider", "height": -1})", "CapsuleCollider.height"},
      {R"({"type": "BoxCollider2D", "size": [0, 1]})", "BoxCollider2D.size"},
      {R"({"type": "Rigidbody", "mass": -3})", "Rigidbody.mass"},
      {R"({"type": "Rigidbody", "constraints": ["FreezeEverything"]})", "Rigidbody.constraints"},
  };
  // Every case rewrites bad.json and uses a new World, so loadError() can only come from that
  // case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    // The component sits on a nested object, so the error must give the full path /Crate/Lid and
    // not just a name. The closing literal ends the components, Lid, children, Crate, objects and
    // the root, in that order.
    Write("bad", std::string(R"({"objects": [{"name": "Crate", "children": [{"name": "Lid", "components": [)") +
                     c.component + "]}]}]}");
    World world({.contentDir = dir.string()});
    EXPECT_FALSE(world.LoadSceneNow("bad"));
    const std::string& e = world.loadError();
    EXPECT_NE(e.find("bad.json"), std::string::npos) << e;
    EXPECT_NE(e.find("/Crate/Lid"), std::string::npos) << e;
    EXPECT_NE(e.find(c.field), std::string::npos) << e;
  }
}

}  // namespace
}  // namespace cw::test
