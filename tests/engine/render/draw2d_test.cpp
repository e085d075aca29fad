#include "engine/render/draw2d.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace cw {
namespace {

// Two triangles covering the box lo..hi; `fade` makes the last corner transparent (a soft edge).
std::vector<Vertex2D> Box(Vec2 lo, Vec2 hi, Color c, bool fade = false) {
  Color last = c;
  if (fade) last.a = 0;
  return {{lo, {0, 0}, c}, {{hi.x, lo.y}, {1, 0}, c}, {hi, {1, 1}, c},
          {lo, {0, 0}, c}, {hi, {1, 1}, c},           {{lo.x, hi.y}, {0, 1}, last}};
}

TEST(DrawList2D, TrianglesOutsideTheScreenAreLeftOut) {
  DrawList2D list;
  const Color white(1);
  list.AddTriangles(nullptr, Box({-50, -50}, {-1, 10}, white));  // left of the screen, before it is known
  EXPECT_EQ(list.vertices().size(), 6u);
  list.Clear();
  list.SetScreen({100, 50});
  list.AddTriangles(nullptr, Box({-50, -50}, {-1, 10}, white));
  list.AddTriangles(nullptr, Box({0, -1}, {100, 0}, white));  // a feather just above the top edge
  list.AddTriangles(nullptr, Box({100, 0}, {120, 50}, white));
  EXPECT_TRUE(list.vertices().empty());
  EXPECT_TRUE(list.batches().empty());
  list.AddTriangles(nullptr, Box({-10, 49}, {5, 60}, white));  // reaches into the bottom-left pixel
  EXPECT_EQ(list.vertices().size(), 6u);
}

TEST(DrawList2D, BatchesSplitWhereTheWayOfDrawingChanges) {
  const auto tex = Texture::FromPixels(1, 1, {255, 255, 255, 255});
  const Color veil(0, 0, 0, 0.3f), card(1, 1, 0.9f, 1);
  DrawList2D list;
  list.AddTriangles(nullptr, Box({0, 0}, {100, 100}, veil));
  list.AddTriangles(nullptr, Box({0, 0}, {100, 100}, veil));               // the same colour joins it
  list.AddTriangles(nullptr, Box({10, 10}, {90, 90}, card, true));         // a soft edge: not one colour
  list.AddTriangles(nullptr, Box({20, 20}, {30, 30}, card));               // joins the plain batch
  list.AddTriangles(tex.get(), Box({20, 20}, {30, 30}, card));             // a picture
  list.AddTriangles(tex.get(), Box({40, 20}, {50, 30}, card), true);       // glyphs from the same atlas
  list.AddTriangles(nullptr, Box({0, 0}, {100, 100}, card));               // one colour again
  list.AddTriangles(nullptr, Box({0, 0}, {100, 100}, Color(1, 0, 0, 1)));  // another colour
  struct Want {
    bool texture, distanceField, solid;
    size_t count;
  };
  const Want want[] = {{false, false, true, 12}, {false, false, false, 6}, {false, false, true, 6},
                       {true, false, false, 6},  {true, true, false, 6},   {false, false, true, 6},
                       {false, false, true, 6}};
  ASSERT_EQ(list.batches().size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    const DrawList2D::Batch& b = list.batches()[i];
    EXPECT_EQ(b.texture != nullptr, want[i].texture);
    EXPECT_EQ(b.distanceField, want[i].distanceField);
    EXPECT_EQ(b.solid, want[i].solid);
    EXPECT_EQ(b.count, want[i].count);
  }
}

TEST(DrawList2D, AVeilCoversTheScreenInABatchOfItsOwn) {
  const Color veil(0, 0, 0, 0.3f);
  DrawList2D list;
  list.SetScreen({100, 50});
  list.AddTriangles(nullptr, Box({0, 0}, {10, 10}, veil));
  list.AddVeil(veil);
  list.AddTriangles(nullptr, Box({0, 0}, {10, 10}, veil));  // the same colour does not join it
  ASSERT_EQ(list.batches().size(), 3u);
  const DrawList2D::Batch& b = list.batches()[1];
  EXPECT_TRUE(b.veil && b.solid);
  EXPECT_FALSE(list.batches()[0].veil || list.batches()[2].veil);
  Vec2 lo(1e9f), hi(-1e9f);
  for (size_t i = b.first; i < b.first + b.count; ++i) {
    lo = glm::min(lo, list.vertices()[i].position);
    hi = glm::max(hi, list.vertices()[i].position);
  }
  EXPECT_EQ(lo, Vec2(0, 0));
  EXPECT_EQ(hi, Vec2(100, 50));
}

}  // namespace
}  // namespace cw
