/*
 * Checks what the UI draws by measuring shapes and reading the vertices of draw lists, not by
 * comparing pixels. The outline helpers are tested alone first, then whole canvases are drawn
 * through the UI system into a DrawList2D whose areas, positions and order are examined. The
 * font's atlas folder is set by a static call and outlasts a single world, so the text test sets
 * it before making each world and sets it again when its broken folders are done with.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <numbers>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/render/draw2d.h"
#include "engine/ui/button.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_geometry.h"
#include "tests/helpers/pictures.h"
#include "ui_fixture.h"

namespace cw::test {
namespace {

// Sums half the cross product of two sides over each three vertices. A triangle with even one
// corner below minAlpha is skipped, so faded edges do not count, and overlapping triangles count
// twice. An empty list gives 0.
float TriangleArea(const DrawList2D& list, float minAlpha = 0.99f) {
  float area = 0;
  const auto& v = list.vertices();
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    if (v[i].color.a < minAlpha || v[i + 1].color.a < minAlpha || v[i + 2].color.a < minAlpha) continue;
    const Vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

TEST(UiDraw, FillsCoverTheRightShare) {
  const std::vector<Vec2> square = RoundedRectOutline({0, 0}, {100, 100}, 0, 0);
  struct Case {
    float fill, share;
  };
  // At these angles the share of the square's area equals the share of the turn. An eighth from
  // the top ends in the corner (100, 0), and the triangle with the centre covers 50 * 50 / 2 =
  // 1250 of 10000. Between them it would not: a tenth of a turn covers only about 908.
  for (const Case c : {Case{0.125f, 0.125f}, Case{0.25f, 0.25f}, Case{0.625f, 0.625f},
                       Case{1, 1}}) {  // eighths: corners and edge middles
    SCOPED_TRACE(c.fill);
    std::vector<Vec2> rim = RadialRim(square, {50, 50}, c.fill);
    // RadialRim returns only points on the outline, so without the centre the polygon would not be
    // the wedge.
    rim.insert(rim.begin(), Vec2(50, 50));  // fan centre
    EXPECT_NEAR(PolygonArea(rim), 10000 * c.share, 1.0f);
    // What stays is the part left of x = 100 * fill, for example 62.5 * 100 = 6250 at 0.625.
    EXPECT_NEAR(PolygonArea(ClipRight(square, 100 * c.fill)), 10000 * c.share, 1e-2f);
  }
  // A quarter turn clockwise from the top ends pointing right, on the right edge.
  const std::vector<Vec2> quarter = RadialRim(square, {50, 50}, 0.25f);
  // Y grows downwards, so the top middle of the square is (50, 0).
  EXPECT_NEAR(quarter.front().x, 50, 1e-3f);
  EXPECT_NEAR(quarter.front().y, 0, 1e-3f);
  EXPECT_NEAR(quarter.back().x, 100, 1e-3f);
  EXPECT_NEAR(quarter.back().y, 50, 1e-3f);
  EXPECT_TRUE(RadialRim(square, {50, 50}, 0).empty());
  // Rounded corners take (4 - pi) r^2 off the square.
  const float r = 20;
  // With r = 20 the corners take off about 343, which leaves about 9657. The tolerance is there
  // because the arcs are made of straight pieces.
  EXPECT_NEAR(PolygonArea(RoundedRectOutline({0, 0}, {100, 100}, r, 16)), 10000 - (4 - std::numbers::pi_v<float>)*r * r,
              3.0f);
}

TEST(UiDraw, ImagesLandWhereTheLayoutPutsThem) {
  UiWorld u(1920, 1080);
  GameObject* canvas = u.Canvas();
  GameObject* bar = u.Box(canvas, "bar", {0, 0}, {400, 100});
  Image* img = bar->GetComponent<Image>();
  img->fillMethod = FillMethod::Horizontal;
  img->fillAmount = 0.5f;
  DrawList2D list;
  u.ui->Draw(list, 1920, 1080);
  // The bar is 400 wide around x = 960, so it spans 760 to 1160, and half filled it ends at 960.
  // The vertex bounds below allow one more pixel on either side.
  EXPECT_NEAR(TriangleArea(list), 200 * 100, 1.0f);
  for (const Vertex2D& v : list.vertices()) {
    EXPECT_GE(v.position.x, 760 - 1.01f);
    EXPECT_LE(v.position.x, 960 + 1.01f);
  }
  // A disabled button draws with its disabled tint.
  auto* b = bar->AddComponent<Button>();
  b->SetInteractable(false);
  // Emptied first so that vertices()[0] belongs to the draw with the disabled button.
  list.Clear();
  u.ui->Draw(list, 1920, 1080);
  ASSERT_FALSE(list.vertices().empty());
  EXPECT_FLOAT_EQ(list.vertices()[0].color.a, b->disabledColor.a);
}

TEST(UiDraw, BusyIndicatorDrawsOverEverything) {
  UiWorld u(1280, 720);
  Device& device = u.world.AddSubsystem<Device>(u.world, Device::Settings{});
  GameObject* canvas = u.Canvas(100);
  // Larger than the screen and on a canvas with a high sort order, so the indicator has to come
  // after even this.
  u.Box(canvas, "cover", {0, 0}, {4000, 4000});
  DrawList2D plain, busy;
  u.ui->Draw(plain, 1280, 720);
  device.ShowBusyIndicator();
  u.ui->Draw(busy, 1280, 720);
  ASSERT_GT(busy.vertices().size(), plain.vertices().size());
  // The spinner's dots come last, around the middle of the screen.
  const Vec2 last = busy.vertices().back().position;
  EXPECT_LT(glm::length(last - Vec2(640, 360)), 60.0f);
}

TEST(UiDraw, TextFallsBackToTheBuiltInFontWithOneLogLineWithoutItsAtlas) {
  const auto dir = std::filesystem::temp_directory_path() / ("cw_ui_atlas_" + std::to_string(getpid()));
  struct Case {
    const char* what;
    const char* metrics;  // atlas.json beside a picture, or none of either
    const char* said;
  };
  for (const Case& c : {Case{"no atlas", nullptr, "no font atlas in"},
                        Case{"bad metrics", "{\"ascent\": 1}", "atlas.json: expected an object"}}) {
    SCOPED_TRACE(c.what);
    // Starts each case from an empty folder, so no file from an earlier case can stand in for a
    // missing one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (c.metrics) {
      // Both streams are temporaries that close at the end of their statement, so the files are
      // complete before the font reads them.
      std::ofstream(dir / "atlas.json") << c.metrics;
      std::ofstream(dir / "atlas.png", std::ios::binary) << EncodePicture(64, 64);
    }
    LogCapture log;
    Font::UseAtlasFolder(dir.string());
    UiWorld u;
    GameObject* canvas = u.Canvas();
    GameObject* label = u.Box(canvas, "label", {0, 0}, {600, 200}, false);
    label->AddComponent<Text>()->text = "Level 3";
    DrawList2D list;
    u.ui->Draw(list, 1280, 720);
    // A second draw shows that the fallback is logged once and not with each frame.
    u.ui->Draw(list, 1280, 720);
    EXPECT_TRUE(Font::Default(u.world).builtIn());
    EXPECT_FALSE(list.vertices().empty()) << "text still shows";
    EXPECT_EQ(log.Count("font:"), 1);
    EXPECT_EQ(log.Count(c.said), 1);
  }
  std::filesystem::remove_all(dir);

  // With the build's atlas the atlas font is back, and wrapping keeps lines inside the width.
  Font::UseAtlasFolder("");
  UiWorld u;
  Text* text = u.Box(u.Canvas(), "label", {0, 0}, {600, 200}, false)->AddComponent<Text>();
  // The widths below are meant to be the atlas font's, so the test stops here if the built-in one
  // is still in use.
  ASSERT_FALSE(Font::Default(u.world).builtIn());
  text->text = "Pick roof parts and place them on the highlighted area";
  text->fontSize = 60;
  const std::vector<std::string> lines = text->Lines(600);
  EXPECT_GT(lines.size(), 1u);
  for (const std::string& line : lines) EXPECT_LE(Font::Default(u.world).Width(line, 60), 600);
}

}  // namespace
}  // namespace cw::test
