// Outlined text and boxes drawn through the real overlay programs, checked pixel by pixel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/draw2d.h"
#include "engine/render/install.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_painter.h"

namespace cw::test {
namespace {

enum class Seen { Fill, Outline, Ground, Box, Other };

TEST(TextRender, OutlinedTextAndARoundedBoxOverAPanel) {
  const auto noAtlas = std::filesystem::temp_directory_path() / ("cw_text_no_atlas_" + std::to_string(getpid()));
  std::filesystem::create_directories(noAtlas);
  struct Case {
    const char* name;
    std::string atlasFolder;
  };
  for (const Case& c : {Case{"atlas", ""}, Case{"built-in", noAtlas.string()}}) {
    SCOPED_TRACE(c.name);
    Font::UseAtlasFolder(c.atlasFolder);
    World world;
    const bool atlas = !Font::Default(world).builtIn();
    ASSERT_EQ(atlas, c.atlasFolder.empty());

    RegisterRenderComponents();
    world.screen().width = 400;
    world.screen().height = 240;
    EngineOptions options;
    options.headless = true;
    options.render = true;
    InstallRender(world, options);
    Renderer* renderer = FindRenderer(world);
    if (!renderer) GTEST_SKIP() << "no offscreen rendering on this machine";

    // A green panel over the whole frame, a red "I" outlined 8 px in blue on it.
    Text& text = *world.CreateObject("Label")->AddComponent<Text>();
    text.text = "I";
    text.fontSize = 160;
    text.color = Color(1, 0, 0, 1);
    text.outlineColor = Color(0, 0, 1, 1);
    text.outlineWidth = 8;
    renderer->AddOverlaySource([&](DrawList2D& list, int w, int h) {
      UiPainter painter(list);
      const Vec2 size(static_cast<float>(w), static_cast<float>(h));
      painter.Box(Vec2(-2), size + 4.0f, 0, {}, Color(0, 1, 0, 1), nullptr, {});
      painter.Box({300, 10}, {90, 90}, 40, {}, Color(1, 1, 1, 1), nullptr, {});
      UiElement e;
      e.size = size;
      text.Draw(painter, e);
    });
    LogCapture log;
    world.Step();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    renderer->ReadFrame(px, w, h);
    EXPECT_EQ(log.Count("GL error"), 0);
    auto seen = [&](int x, int y) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      if (p[0] > 220 && p[1] < 35 && p[2] < 35) return Seen::Fill;
      if (p[2] > 220 && p[0] < 35 && p[1] < 35) return Seen::Outline;
      if (p[1] > 220 && p[0] < 35 && p[2] < 35) return Seen::Ground;
      if (p[0] > 220 && p[1] > 220 && p[2] > 220) return Seen::Box;
      return Seen::Other;
    };

    // The white box, its corners rounded off and its edge where it was put.
    EXPECT_EQ(seen(345, 55), Seen::Box);
    EXPECT_EQ(seen(345, 11), Seen::Box);
    EXPECT_EQ(seen(345, 7), Seen::Ground);
    EXPECT_EQ(seen(301, 11), Seen::Ground);
    EXPECT_EQ(seen(389, 99), Seen::Ground);
    EXPECT_EQ(seen(312, 22), Seen::Box);

    // The glyph's box from its red pixels, then the stem across its middle.
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < 290; ++x)
        if (seen(x, y) == Seen::Fill) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    ASSERT_GT(y1, y0 + 60) << "the glyph shows";
    const int mid = (y0 + y1) / 2;
    const int top = y0, left = x0;
    while (x0 < x1 && seen(x0, mid) != Seen::Fill) ++x0;
    while (x1 > x0 && seen(x1, mid) != Seen::Fill) --x1;
    ASSERT_GT(x1, x0 + 10);
    EXPECT_EQ(seen((x0 + x1) / 2, mid), Seen::Fill);
    // A band of outline on either side, its own width wide, then the panel.
    for (int d = 2; d <= 7; ++d) {
      EXPECT_EQ(seen(x0 - d, mid), Seen::Outline) << d;
      EXPECT_EQ(seen(x1 + d, mid), Seen::Outline) << d;
    }
    EXPECT_EQ(seen(x0 - 11, mid), Seen::Ground);
    EXPECT_EQ(seen(x1 + 11, mid), Seen::Ground);
    EXPECT_EQ(seen(4, 4), Seen::Ground);
    if (atlas) {
      // Round at the corners: diagonally off the stem's corner the outline ends 8 px out, not 11.
      EXPECT_EQ(seen(left - 4, top - 4), Seen::Outline);
      EXPECT_EQ(seen(left - 8, top - 8), Seen::Ground);
    }
  }
}

// Which boxes tell the renderer they hide the 3D view, and how far in from their edge.
TEST(UiPainter, OnlyUprightBoxesOfOpaqueColourHideTheViewInsideTheirCorners) {
  const auto picture = Texture::FromPixels(1, 1, {255, 255, 255, 255});
  UiAffine turned;
  turned.x = {0.8f, 0.6f};
  turned.y = {-0.6f, 0.8f};
  struct Case {
    const char* what;
    Color color;
    const Texture* texture;
    UiAffine xf;
    bool hides;
  };
  const Case cases[] = {
      {"opaque colour", Color(1, 1, 0.9f, 1), nullptr, {}, true},
      {"translucent colour", Color(0, 0, 0, 0.5f), nullptr, {}, false},
      {"a picture", Color(1), picture.get(), {}, false},
      {"turned", Color(1), nullptr, turned, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList2D list;
    UiPainter(list).Box({100, 50}, {200, 100}, 20, c.xf, c.color, c.texture, {});
    ASSERT_EQ(list.opaqueRects().size(), c.hides ? 1u : 0u);
    if (!c.hides) continue;
    // In by 0.3 of the radius plus the soft edge's pixel: inside the rounded corners.
    EXPECT_FLOAT_EQ(list.opaqueRects()[0].min.x, 107);
    EXPECT_FLOAT_EQ(list.opaqueRects()[0].min.y, 57);
    EXPECT_FLOAT_EQ(list.opaqueRects()[0].max.x, 293);
    EXPECT_FLOAT_EQ(list.opaqueRects()[0].max.y, 143);
  }
}

// Square boxes of plain colour over the whole screen go to the renderer as veils; others do not.
TEST(UiPainter, SquareBoxesOfPlainColourOverTheWholeScreenAreVeils) {
  const auto picture = Texture::FromPixels(1, 1, {255, 255, 255, 255});
  const Color dim(0, 0, 0, 0.3f);
  struct Case {
    const char* what;
    Vec2 min, size;
    float radius;
    const Texture* texture;
    bool veil;
  };
  const Case cases[] = {
      {"over the screen", {-10, -10}, {340, 200}, 0, nullptr, true},
      {"rounded", {-10, -10}, {340, 200}, 20, nullptr, false},
      {"short of the edge", {0, 0}, {319, 180}, 0, nullptr, false},
      {"a picture", {-10, -10}, {340, 200}, 0, picture.get(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList2D list;
    list.SetScreen({320, 180});
    UiPainter(list).Box(c.min, c.size, c.radius, {}, dim, c.texture, {});
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].veil, c.veil);
  }
}

}  // namespace
}  // namespace cw::test
