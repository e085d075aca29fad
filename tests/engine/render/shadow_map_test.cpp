// The sun's map kept from frame to frame: drawn again only where casters change, and the frame
// the same as one drawn from scratch.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "render_fixture.h"

namespace cw {
namespace {

// A sunny meadow with three boxes, seen from above and behind, and its renderer.
struct Meadow {
  World world;
  Renderer* renderer = nullptr;
  std::vector<GameObject*> boxes;

  explicit Meadow(Vec3 cameraAt = {0, 8, -12}, Vec3 sunAngles = {50, 30, 0}, int boxCount = 3) {
    test::SetUpRendering(world, true, 320, 180);
    renderer = FindRenderer(world);
    if (!renderer) return;
    GameObject* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles(sunAngles);
    sun->AddComponent<Light>()->shadowDistance = 30;
    GameObject* cam = world.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(cameraAt);
    cam->transform().LookAt(cameraAt + Vec3(0, -8, 12));
    cam->AddComponent<Camera>()->fog = false;
    auto* ground = world.CreateObject("Ground")->AddComponent<MeshRenderer>();
    ground->mesh = MeshKind::Plane;
    ground->size = Vec3(400, 1, 400);
    ground->castShadows = false;
    for (float x : std::vector<float>{-4, 0, 4, 8}) {
      if (static_cast<int>(boxes.size()) == boxCount) break;
      GameObject* box = world.CreateObject("Box");
      box->transform().SetPosition({x, 1, 0});
      box->AddComponent<MeshRenderer>()->size = Vec3(1, 2, 1);
      boxes.push_back(box);
    }
  }
  std::vector<uint8_t> Frame() {
    world.Step();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    renderer->ReadFrame(rgba, w, h);
    return rgba;
  }
};

// Changes to the casters, one after another.
struct Change {
  const char* what;
  void (*apply)(Meadow&);
};
const Change kChanges[] = {
    {"a box moves",
     [](Meadow& m) {
       m.boxes[0]->transform().SetPosition({-3, 1, 2});
     }},
    {"a box turns",
     [](Meadow& m) {
       m.boxes[2]->transform().SetEulerAngles({0, 40, 0});
     }},
    {"a box goes", [](Meadow& m) { m.boxes[1]->SetActive(false); }},
    {"the box comes back", [](Meadow& m) { m.boxes[1]->SetActive(true); }},
};

TEST(ShadowMap, DrawnAgainOnlyWhereACasterChangedAndTheSameAsDrawnFromScratch) {
  // One world goes through every change with its map kept (one renderer at a time: each has its
  // own GL context); then each state is drawn from scratch in a world of its own.
  std::vector<std::vector<uint8_t>> frames;
  {
    Meadow kept;
    if (!kept.renderer) GTEST_SKIP() << "no offscreen GL here";
    const std::vector<uint8_t> first = kept.Frame();
    const int whole = kept.renderer->stats().shadowTexels;
    EXPECT_GT(whole, 0);
    EXPECT_EQ(kept.Frame(), first);
    EXPECT_EQ(kept.renderer->stats().shadowTexels, 0) << "a still scene draws no caster again";
    for (const Change& c : kChanges) {
      c.apply(kept);
      frames.push_back(kept.Frame());
      const int texels = kept.renderer->stats().shadowTexels;
      EXPECT_GT(texels, 0) << c.what;
      EXPECT_LT(texels, whole / 4) << c.what << ": only about the boxes";
    }
  }
  for (size_t i = 0; i < std::size(kChanges); ++i) {
    Meadow scratch;
    for (size_t j = 0; j <= i; ++j) kChanges[j].apply(scratch);
    EXPECT_TRUE(frames[i] == scratch.Frame())
        << kChanges[i].what << ": the kept map differs from one drawn from scratch";
  }
}

TEST(ShadowMap, ACameraMovingAFewStepsKeepsTheMapAndAFarMoveDrawsItWhole) {
  Meadow m;
  if (!m.renderer) GTEST_SKIP() << "no offscreen GL here";
  m.Frame();
  const int whole = m.renderer->stats().shadowTexels;
  Transform& cam = m.world.Find("Camera")->transform();
  int redrawn = 0;
  for (int i = 1; i <= 10; ++i) {
    cam.SetPosition({0.02f * i, 8, -12});
    m.Frame();
    redrawn += m.renderer->stats().shadowTexels > 0;
  }
  EXPECT_LE(redrawn, 1) << "a camera gliding 0.2 units moves the sun's square at most once";
  cam.SetPosition({10, 8, -12});
  m.Frame();
  EXPECT_EQ(m.renderer->stats().shadowTexels, whole);
}

TEST(ShadowMap, GroundBeyondTheFarEndOfTheSunsViewIsLit) {
  // A low sun behind the camera, which looks away from it over an empty meadow: ground far down the
  // sun's view lies beyond its far end, and without a caster no pixel may change with shadows on.
  auto frame = [](bool shadows) {
    Meadow m({0, 3, 0}, {15, 0, 0}, 0);
    if (!m.renderer) return std::vector<uint8_t>{};
    m.world.Find("Sun")->GetComponent<Light>()->shadows = shadows;
    m.world.Find("Camera")->transform().LookAt({0, 0, 30});
    return m.Frame();
  };
  const std::vector<uint8_t> lit = frame(false);
  if (lit.empty()) GTEST_SKIP() << "no offscreen GL here";
  const std::vector<uint8_t> shadowed = frame(true);
  size_t differ = 0;
  for (size_t i = 0; i < lit.size(); ++i) differ += lit[i] != shadowed[i];
  EXPECT_EQ(differ, 0u);
}

}  // namespace
}  // namespace cw
