// Offscreen frames: the demo scene drawn headless, screenshots, batching, GL error reporting.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

namespace cw {
namespace {

// A frame as tightly packed RGBA rows, with row 0 at the top. Colours come back as 0 to 1 without
// alpha, and coordinates must lie inside the picture. In a picture 200 wide, pixel (150, 20)
// starts at byte (20 * 200 + 150) * 4 = 16600.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Vec3 At(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Vec3(p[0], p[1], p[2]) / 255.0f;
  }
  // Mean colour of the square of half-size `r` around (x, y).
  Vec3 Mean(int cx, int cy, int r) const {
    // Averaging keeps one odd pixel from deciding a check: a half-size of 2 covers 5 * 5 = 25
    // pixels, and 4 covers 81. The whole square must fit in the picture.
    Vec3 sum(0);
    int n = 0;
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x) {
        sum += At(x, y);
        ++n;
      }
    return sum / static_cast<float>(n);
  }
};

// Reads the screenshot back from disk, so the checks cover the written file and not just the frame
// in memory.
Image LoadPng(const std::string& path) {
  auto t = Texture::FromPng(path);
  return {t->width(), t->height(), t->pixels()};
}

// The main camera, at `position` looking along +z.
Camera* AddMainCamera(World& world, Vec3 position) {
  GameObject* cam = world.CreateObject("Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(position);
  return cam->AddComponent<Camera>();
}

TEST(RenderFrame, DemoSceneScreenshotShowsTheRedBoxSkyAndGround) {
  World world;
  test::SetUpRendering(world, true, 640, 360);
  Renderer* renderer = FindRenderer(world);
  ASSERT_NE(renderer, nullptr) << "offscreen rendering must work without a display";
  ASSERT_TRUE(world.LoadSceneNow("render_demo")) << world.loadError();
  world.RunFor(0.5);

  const std::string path =
      (std::filesystem::path(testing::TempDir()) / ("render_demo_" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(renderer->SaveScreenshot(path));
  const Image img = LoadPng(path);
  ASSERT_EQ(img.width, 640);
  ASSERT_EQ(img.height, 360);

  // Not blank: the picture has many distinct colours.
  std::set<uint32_t> colours;
  for (size_t i = 0; i < img.rgba.size(); i += 4 * 97)
    colours.insert(img.rgba[i] << 16 | img.rgba[i + 1] << 8 | img.rgba[i + 2]);
  EXPECT_GT(colours.size(), 200u);

  // The red box where the camera projects it: red clearly dominates.
  const Camera* camera = Camera::Main(world);
  ASSERT_NE(camera, nullptr);
  const Vec3 box = camera->WorldToScreenPoint(world.Find("Red Box")->transform().position());
  const Vec3 red = img.Mean(static_cast<int>(box.x), static_cast<int>(box.y), 4);
  EXPECT_GT(red.r, 0.5f);
  EXPECT_GT(red.r, red.g * 2.5f);
  EXPECT_GT(red.r, red.b * 2.5f);

  // Sky at the top: light and blue; meadow at the bottom: green.
  const Vec3 sky = img.Mean(320, 6, 4), ground = img.Mean(320, 350, 4);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(sky.b, 0.6f);
  EXPECT_GT(ground.g, ground.r);
  EXPECT_GT(ground.g, ground.b);

  // Some particles are in flight and drawn.
  EXPECT_GT(renderer->stats().particles, 0);
}

TEST(RenderFrame, RecolouringOneRendererChangesOnlyItsPixels) {
  World world;
  test::SetUpRendering(world, true, 320, 180);
  Renderer* renderer = FindRenderer(world);
  ASSERT_NE(renderer, nullptr);
  AddMainCamera(world, {0, 0, -6})->fog = false;
  MeshRenderer* left = nullptr;
  MeshRenderer* right = nullptr;
  auto shared = std::make_shared<Material>();
  shared->color = Color(0.1f, 0.3f, 1.0f, 1);
  for (float x : {-1.5f, 1.5f}) {
    GameObject* o = world.CreateObject("Box");
    o->transform().SetPosition({x, 0, 0});
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMaterial(shared);
    (x < 0 ? left : right) = r;
  }
  left->material().color = Color(1, 0.1f, 0.1f, 1);
  world.Step();

  std::vector<uint8_t> px;
  int w = 0, h = 0;
  renderer->ReadFrame(px, w, h);
  Image img{w, h, px};
  const Vec3 l = img.Mean(static_cast<int>(Camera::Main(world)->WorldToScreenPoint({-1.5f, 0, -0.5f}).x), h / 2, 2);
  const Vec3 r = img.Mean(static_cast<int>(Camera::Main(world)->WorldToScreenPoint({1.5f, 0, -0.5f}).x), h / 2, 2);
  EXPECT_GT(l.r, l.b);
  EXPECT_GT(r.b, r.r);
  EXPECT_EQ(shared->color, Color(0.1f, 0.3f, 1.0f, 1));
}

TEST(RenderFrame, TheLightEnabledLastShinesAndTheOneBeforeItComesBackWhenItGoes) {
  World world;
  test::SetUpRendering(world, true, 160, 90);
  Renderer* renderer = FindRenderer(world);
  ASSERT_NE(renderer, nullptr);
  AddMainCamera(world, {0, 0, -6})->fog = false;
  world.CreateObject("Box")->AddComponent<MeshRenderer>()->size = Vec3(3);
  auto sun = [&](const char* name, Color color) {
    auto* light = world.CreateObject(name)->AddComponent<Light>();  // shines along +z, onto the box's front
    light->color = color;
    light->ambient = 0;
    light->shadows = false;
    return light;
  };
  auto front = [&] {
    world.Step();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    renderer->ReadFrame(px, w, h);
    return Image{w, h, px}.Mean(w / 2, h / 2, 2);
  };
  sun("SceneSun", Color(1, 0, 0, 1));
  const Vec3 red = front();
  EXPECT_GT(red.r, red.g + 0.3f);
  Light* level = sun("LevelSun", Color(0, 1, 0, 1));
  const Vec3 green = front();
  EXPECT_GT(green.g, green.r + 0.3f);
  level->gameObject().SetActive(false);
  const Vec3 again = front();
  EXPECT_GT(again.r, again.g + 0.3f);
}

TEST(RenderFrame, SkyShowsTheSunsDiscWhereTheCameraFacesItAndNoSeamAroundIt) {
  // The dome is coloured per vertex and the patch about the sun per pixel: the disc must show, and
  // the sky must run on smoothly across the patch's edge, which crosses the right half of the view.
  World world;
  test::SetUpRendering(world, true, 320, 180);
  Renderer* renderer = FindRenderer(world);
  ASSERT_NE(renderer, nullptr);
  GameObject* sunObject = world.CreateObject("Sun");
  sunObject->transform().SetEulerAngles({40, 20, 0});
  sunObject->AddComponent<Light>()->shadows = false;
  Camera* camera = AddMainCamera(world, {0, 2, 0});
  camera->fov = 60;
  camera->transform().LookAt(Vec3(0, 2, 0) - sunObject->GetComponent<Light>()->Direction());
  world.Step();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  renderer->ReadFrame(px, w, h);
  const Image img{w, h, px};
  const Vec3 disc = img.At(w / 2, h / 2), away = img.At(w - 1, h / 2);
  EXPECT_GT(disc.r + disc.g + disc.b, away.r + away.g + away.b + 0.3f) << "the sun's disc is brighter than the sky";
  float largestStep = 0;
  for (int x = w / 2 + 30; x + 1 < w; ++x)
    largestStep = std::max(largestStep, glm::length(img.At(x + 1, h / 2) - img.At(x, h / 2)));
  EXPECT_LT(largestStep, 3.5f / 255) << "a seam between the dome and the patch about the sun";
}

TEST(RenderFrame, SkyFillsEveryPixelTheOpaqueShapesLeaveOpen) {
  // The sky is drawn only above the rows opaque shapes hide: a ground, two walls with a gap between
  // them, a box about one of the eyes (culled from inside). A frame without sky first fills the
  // view with magenta; with the sky on, any magenta pixel left is sky that was wrongly held back.
  struct View {
    Vec3 eye;
    float pitch, yaw, far;  // degrees up from level, about y; the far plane
  };
  const View views[] = {
      {{0, 3, 0}, -80, 0, 500},   {{0, 3, 0}, -30, 0, 500},     {{0, 3, 0}, -3, 0, 500},   {{0, 3, 0}, 0, 45, 500},
      {{0, 3, 0}, 20, 0, 500},    {{0, 3, 0}, -10, 0, 20},      {{0, 30, 0}, -30, 30, 40}, {{0, 3, 28}, -20, 0, 500},
      {{0, -2, 0}, 30, 0, 500},   {{0, -2, 0}, -30, 0, 500},    {{0, 3, 0}, 0, 0, 500},    {{0, 1, 0}, -5, 0, 500},
      {{0, 3, -40}, -10, 0, 500}, {{0, 3, -40}, -10, 180, 500},
  };
  World world;
  test::SetUpRendering(world, true, 320, 180);
  Renderer* renderer = FindRenderer(world);
  ASSERT_NE(renderer, nullptr);
  auto* ground = world.CreateObject("Ground")->AddComponent<MeshRenderer>();
  ground->mesh = MeshKind::Plane;
  ground->size = {60, 1, 60};
  ground->color = Color(0, 0.6f, 0, 1);
  for (Vec3 at : {Vec3(-15, 2, 15), Vec3(15, 2, 15), Vec3(0, 3, -40)}) {
    auto* box = world.CreateObject("Box")->AddComponent<MeshRenderer>();
    box->transform().SetPosition(at);
    box->size = at.z < 0 ? Vec3(12) : Vec3(28, 4, 1);
  }
  Camera* camera = AddMainCamera(world, {});
  camera->background = Color(1, 0, 1, 1);
  camera->fog = false;
  for (const View& v : views) {
    SCOPED_TRACE("eye y " + std::to_string(v.eye.y) + " pitch " + std::to_string(v.pitch) + " far " +
                 std::to_string(v.far));
    const float pitch = glm::radians(v.pitch), yaw = glm::radians(v.yaw);
    camera->transform().SetPosition(v.eye);
    camera->transform().LookAt(v.eye +
                               Vec3(std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)));
    camera->farClip = v.far;
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    camera->sky = false;
    renderer->ReadFrame(px, w, h);
    camera->sky = true;
    renderer->ReadFrame(px, w, h);
    int left = 0;
    for (size_t i = 0; i < px.size(); i += 4) left += px[i] > 200 && px[i + 1] < 60 && px[i + 2] > 200;
    EXPECT_EQ(left, 0) << "pixels with neither sky nor a shape";
  }
}

TEST(RenderFrame, IdenticalMeshesDrawInBatchesPerMaterial) {
  World world;
  test::SetUpRendering(world, true, 320, 180);
  Renderer* renderer = FindRenderer(world);
  ASSERT_NE(renderer, nullptr);
  AddMainCamera(world, {0, 30, -40})->transform().LookAt({0, 0, 0});
  std::vector<std::shared_ptr<Material>> materials(4);
  for (auto& m : materials) m = std::make_shared<Material>();
  for (int i = 0; i < 400; ++i) {
    GameObject* o = world.CreateObject("Box");
    o->transform().SetPosition({static_cast<float>(i % 20 - 10), 0, static_cast<float>(i / 20 - 10)});
    auto* r = o->AddComponent<MeshRenderer>();
    r->size = Vec3(0.8f);
    r->color = Color(i % 3 / 2.0f, 0.5f, 1, 1);  // tints do not split batches
    r->SetMaterial(materials[i % 4]);
  }
  world.Step();
  renderer->RenderFrame();
  const auto& stats = renderer->stats();
  // No light, so no shadow pass: the sky (its dome and the patch about the sun) and one draw per
  // material.
  EXPECT_EQ(stats.instances, 400);
  EXPECT_EQ(stats.batches, 4);
  EXPECT_EQ(stats.drawCalls, 2 + 4);
}

TEST(RenderFrame, GlErrorIsLoggedOnceNotEveryFrame) {
  World world;
  test::SetUpRendering(world, true, 160, 90);
  Renderer* renderer = FindRenderer(world);
  ASSERT_NE(renderer, nullptr);
  // A faulty overlay source makes the same GL error in every frame.
  renderer->AddOverlaySource([](DrawList2D&, int, int) { glEnable(0x7fff); });
  // Capturing starts after the setup, so the count covers only the five frames below, each of
  // which raises the error.
  LogCapture log;
  for (int i = 0; i < 5; ++i) {
    world.Step();
    renderer->RenderFrame();
  }
  EXPECT_EQ(log.Count("GL_INVALID_ENUM"), 1);
}

TEST(RenderFrame, OverlayTrianglesAreDrawnOverTheScene) {
  World world;
  test::SetUpRendering(world, true, 200, 100);
  Renderer* renderer = FindRenderer(world);
  ASSERT_NE(renderer, nullptr);
  renderer->AddOverlaySource([](DrawList2D& list, int w, int h) {
    const Color c(1, 0, 1, 1);
    const Vertex2D quad[] = {{{0, 0}, {0, 0}, c}, {{w / 2.0f, 0}, {1, 0}, c},        {{w / 2.0f, h / 2.0f}, {1, 1}, c},
                             {{0, 0}, {0, 0}, c}, {{w / 2.0f, h / 2.0f}, {1, 1}, c}, {{0, h / 2.0f}, {0, 1}, c}};
    list.AddTriangles(nullptr, quad);
  });
  // Half-transparent black over everything: blended, not replacing.
  renderer->AddOverlaySource([](DrawList2D& list, int w, int h) {
    const Color c(0, 0, 0, 0.5f);
    const Vertex2D quad[] = {{{0, 0}, {0, 0}, c}, {{float(w), 0}, {1, 0}, c},        {{float(w), float(h)}, {1, 1}, c},
                             {{0, 0}, {0, 0}, c}, {{float(w), float(h)}, {1, 1}, c}, {{0, float(h)}, {0, 1}, c}};
    list.AddTriangles(nullptr, quad);
  });
  world.Step();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  renderer->ReadFrame(px, w, h);
  const Image img{w, h, px};
  const Vec3 topLeft = img.At(20, 20);  // magenta, darkened by half
  EXPECT_NEAR(topLeft.r, 0.5f, 0.03f);
  EXPECT_NEAR(topLeft.g, 0.0f, 0.03f);
  EXPECT_NEAR(topLeft.b, 0.5f, 0.03f);
  const Vec3 sky = img.At(150, 20);  // the sky, darkened
  EXPECT_GT(sky.b, 0.2f);
  EXPECT_LT(sky.b, 0.55f);
}

TEST(RenderFrame, HeadlessWithoutRenderingHasNoWindowAndNoRenderer) {
  World world;
  // Capturing starts before the setup, so a warning from installing without a renderer would also
  // fail the test.
  LogCapture log;
  test::SetUpRendering(world, false);
  EXPECT_EQ(FindRenderer(world), nullptr);
  EXPECT_EQ(FindWindow(world), nullptr);
  ASSERT_TRUE(world.LoadSceneNow("render_demo")) << world.loadError();
  world.RunFor(0.2);
  EXPECT_TRUE(log.lines().empty());
}

TEST(RenderFrame, ScreenshotIntoAMissingFolderFailsWithAWarning) {
  World world;
  test::SetUpRendering(world, true, 64, 64);
  Renderer* renderer = FindRenderer(world);
  ASSERT_NE(renderer, nullptr);
  LogCapture log;
  EXPECT_FALSE(renderer->SaveScreenshot(testing::TempDir() + "/no/such/folder/shot.png"));
  // On Linux this device opens normally but refuses the data written to it, so the failure shows
  // only if writing is checked as well as opening.
  EXPECT_FALSE(renderer->SaveScreenshot("/dev/full")) << "a full disk is a failure, not an empty picture";
  EXPECT_TRUE(log.Contains("cannot write"));
}

}  // namespace
}  // namespace cw
