// The UI demo scene drawn offscreen at a phone's and a desktop's size: the pictures are kept for
// a look, and the controls are checked to be where a finger can reach them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/window.h"
#include "engine/render/install.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/hold_button.h"
#include "engine/ui/stick.h"
#include "ui_fixture.h"

namespace cw::test {
namespace {

struct Frame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Vec3 At(Vec2 p) const {
    const int x = std::clamp(static_cast<int>(p.x), 0, width - 1), y = std::clamp(static_cast<int>(p.y), 0, height - 1);
    const uint8_t* c = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Vec3(c[0], c[1], c[2]) / 255.0f;
  }
};

Vec3 Hex(const char* rgb) {
  const unsigned v = std::stoul(rgb + 1, nullptr, 16);
  return Vec3((v >> 16) & 255, (v >> 8) & 255, v & 255) / 255.0f;
}

TEST(UiDemo, DrawsClearlyAtPhoneAndDesktopSizes) {
  for (const Vec2 size : {Vec2(1280, 720), Vec2(2400, 1080)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    World world;
    RegisterUiComponents();
    RegisterPlatformComponents();
    RegisterRenderComponents();
    world.screen().width = static_cast<int>(size.x);
    world.screen().height = static_cast<int>(size.y);
    EngineOptions options;
    options.headless = true;
    options.render = true;
    InstallPlatform(world, options);
    InstallUi(world, options);
    InstallRender(world, options);
    Renderer* renderer = FindRenderer(world);
    if (!renderer) GTEST_SKIP() << "no offscreen rendering on this machine";
    ASSERT_TRUE(world.LoadSceneNow("ui_demo")) << world.loadError();
    world.RunFor(0.1);
    UiSystem& ui = *UiSystem::Of(world);

    const std::string shot =
        (std::filesystem::path(testing::TempDir()) /
         ("ui_demo_" + std::to_string(static_cast<int>(size.x)) + "_" + std::to_string(getpid()) + ".png"))
            .string();
    ASSERT_TRUE(renderer->SaveScreenshot(shot));
    Frame f;
    renderer->ReadFrame(f.rgba, f.width, f.height);
    ASSERT_EQ(f.width, static_cast<int>(size.x));

    // Every control can be tapped and is at least 48 dp across.
    const float minPx = 48 * world.screen().dpi / 160;
    for (const char* path :
         {"/Canvas/Panel/btnPlay", "/Canvas/Panel/btnHome", "/Canvas/Stick", "/Canvas/RopeUp", "/Canvas/RopeDown"}) {
      GameObject* o = world.Find(path);
      ASSERT_NE(o, nullptr) << path;
      EXPECT_EQ(ui.WhyNotTappable(*o), "") << path;
      const UiElement* e = ui.ElementOf(*o);
      EXPECT_GE(e->size.x * e->PixelsPerUnit(), minPx) << path;
      const Vec2 c = *ui.ScreenCentre(*o);
      EXPECT_GE(c.x, 0);
      EXPECT_LT(c.x, size.x);
    }
    EXPECT_EQ(ui.WhyNotTappable(*world.Find("/Canvas/Panel/btnLocked")), "not interactable");

    // The picture shows what the layout says: the play button's green beside its icon, the bar
    // filled on its left and empty on its right.
    const UiElement* play = ui.ElementOf(*world.Find("/Canvas/Panel/btnPlay"));
    const Vec3 green = f.At(play->toScreen.Apply(play->min + play->size * Vec2(0.5f, 0.88f)));
    EXPECT_LT(glm::length(green - Hex("#37c95a")), 0.1f);
    EXPECT_GT(glm::length(f.At(*ui.ScreenCentre(*world.Find("/Canvas/Panel/btnPlay/Icon")))), 1.6f)
        << "a white icon on the button";
    const UiElement* bar = ui.ElementOf(*world.Find("/Canvas/Panel/MagicBar"));
    EXPECT_LT(glm::length(f.At(bar->toScreen.Apply(bar->min + bar->size * Vec2(0.1f, 0.5f))) - Hex("#ffb703")), 0.1f);
    EXPECT_LT(glm::length(f.At(bar->toScreen.Apply(bar->min + bar->size * Vec2(0.9f, 0.5f))) - Hex("#e6dcff")), 0.1f);

    // Holding the rope button through the UI feeds its axis.
    ui.InjectPointer(1, PointerPhase::Down, *ui.ScreenCentre(*world.Find("/Canvas/RopeDown")));
    world.Step();
    EXPECT_EQ(world.input().GetAxis("DemoRope"), -1);
  }
}

}  // namespace
}  // namespace cw::test
