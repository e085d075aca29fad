// Boxes drawn for less: what lies wholly under an opaque one is left out, a large opaque one's plain
// interior is drawn apart from its soft edge without blending, and well rounded corners are cut off
// the quad. The picture is the one every box drawn whole as a rounded quad gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/draw2d.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_painter.h"
#include "tests/engine/render/render_fixture.h"

namespace cw {
namespace {

struct Shape {
  Vec2 min, size;
  float radius;
  Color color;
};

// A disc wholly under the card, one half under its edge, the card, and a translucent box and a
// large translucent disc over its edge (drawn with blending again after the card's interior).
const Shape kShapes[] = {
    {{100, 60}, {30, 30}, 15, Color(0.3f, 0.7f, 1, 1)},
    {{35, 60}, {30, 30}, 15, Color(1, 0.5f, 0.5f, 1)},
    {{50, 30}, {220, 120}, 20, Color(1, 0.98f, 0.94f, 1)},
    {{240, 100}, {60, 40}, 10, Color(0.2f, 0.1f, 0.5f, 0.5f)},
    {{200, 20}, {100, 100}, 50, Color(0.9f, 0.4f, 0.1f, 0.6f)},
};

// The box as one quad, grown by its soft edge's pixel, each corner knowing its offset from the centre.
void AddWhole(DrawList2D& list, const Shape& s) {
  const Vec2 lo = s.min - 1.0f, hi = s.min + s.size + 1.0f, centre = s.min + s.size * 0.5f;
  const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  Vertex2D v[4];
  for (int i = 0; i < 4; ++i) {
    v[i] = {corners[i], {}, s.color};
    v[i].boxOffset = corners[i] - centre;
    v[i].box = Vec3(s.size * 0.5f, s.radius);
  }
  const Vertex2D tris[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
  list.AddTriangles(nullptr, tris);
}

void Paint(DrawList2D& list, const Shape& s) {
  UiPainter(list).Box(s.min, s.size, s.radius, {}, s.color, nullptr, {});
}

std::vector<uint8_t> DrawShapes(const std::string& quality, bool painted) {
  return test::DrawDemoWithOverlay(quality, 1, [painted](DrawList2D& list, int, int) {
    for (const Shape& s : kShapes)
      if (painted)
        Paint(list, s);
      else
        AddWhole(list, s);
  });
}

TEST(UiBoxes, DrawnInPartsItIsThePictureOfEveryBoxDrawnWhole) {
  DrawList2D list, underCard;
  for (const Shape& s : kShapes) Paint(list, s);
  Paint(underCard, kShapes[0]);
  const size_t before = list.vertices().size();
  list.DropHidden();
  EXPECT_GE(before - list.vertices().size(), underCard.vertices().size()) << "the disc under the card is left out";
  for (const char* tier : {"low", "high"}) {
    SCOPED_TRACE(tier);
    const std::vector<uint8_t> whole = DrawShapes(tier, false), painted = DrawShapes(tier, true);
    if (whole.empty()) GTEST_SKIP() << "no offscreen rendering on this machine";
    ASSERT_EQ(painted.size(), whole.size());
    int largest = 0;
    for (size_t i = 0; i < whole.size(); ++i) largest = std::max(largest, std::abs(whole[i] - painted[i]));
    EXPECT_LE(largest, 1);
  }
}

// A picture cut down to the texels that show is the picture drawn whole: small (mip levels blur
// it further out), large, and repeating into its edge (filtering wraps round into the opposite side).
TEST(UiBoxes, PicturesCutToWhatTheyShowAreThePictureDrawnWhole) {
  // Colour between columns x0..x1 and rows 20..44, clear around it.
  const auto picture = [](int x0, int x1) {
    std::vector<uint8_t> rgba(64 * 64 * 4, 0);
    for (int y = 20; y < 44; ++y)
      for (int x = x0; x < x1; ++x) {
        uint8_t* p = &rgba[(y * 64 + x) * 4];
        p[0] = static_cast<uint8_t>(x * 4), p[1] = 200, p[2] = static_cast<uint8_t>(y * 4), p[3] = 255;
      }
    return Texture::FromPixels(64, 64, std::move(rgba));
  };
  const auto inMiddle = picture(20, 44), intoItsEdge = picture(30, 64);
  struct Case {
    const char* what;
    const Texture* texture;
    Vec2 min, size;
  };
  const Case cases[] = {{"small", inMiddle.get(), {30, 30}, {20, 20}},
                        {"large", inMiddle.get(), {60, 20}, {150, 150}},
                        {"into its edge", intoItsEdge.get(), {220, 40}, {60, 60}}};
  for (const char* tier : {"low", "high"}) {
    SCOPED_TRACE(tier);
    std::vector<uint8_t> frames[2];
    for (int cut = 0; cut < 2; ++cut)
      frames[cut] = test::DrawDemoWithOverlay(tier, 1, [&](DrawList2D& list, int, int) {
        for (const Case& c : cases) {
          if (cut) {
            UiPainter(list).Box(c.min, c.size, 0, {}, Color(1), c.texture, {c.min, c.size});
            continue;
          }
          const Vec2 lo = c.min - 1.0f, hi = c.min + c.size + 1.0f;
          const auto at = [&](Vec2 p) {
            Vertex2D v{p, (p - c.min) / c.size, Color(1)};
            v.boxOffset = p - c.min - c.size * 0.5f;
            v.box = Vec3(c.size * 0.5f, 0);
            return v;
          };
          const Vertex2D quad[6] = {at(lo), at({hi.x, lo.y}), at(hi), at(lo), at(hi), at({lo.x, hi.y})};
          list.AddTriangles(c.texture, quad);
        }
      });
    if (frames[0].empty()) GTEST_SKIP() << "no offscreen rendering on this machine";
    ASSERT_EQ(frames[1].size(), frames[0].size());
    int largest = 0;
    for (size_t i = 0; i < frames[0].size(); ++i) largest = std::max(largest, std::abs(frames[0][i] - frames[1][i]));
    EXPECT_LE(largest, 1);
  }
}

}  // namespace
}  // namespace cw
