// A translucent veil laid on in the shaders of the 3D view and of the UI under it: the picture is
// the one a veil blended over every pixel gives, on every tier and scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/draw2d.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_fixture.h"

namespace cw {
namespace {

std::vector<Vertex2D> Quad(Vec2 lo, Vec2 hi, Color c) {
  return {{lo, {0, 0}, c}, {{hi.x, lo.y}, {1, 0}, c}, {hi, {1, 1}, c},
          {lo, {0, 0}, c}, {hi, {1, 1}, c},           {{lo.x, hi.y}, {0, 1}, c}};
}

// The demo scene at a tier and scale with UI under and over a veil, which is either a veil or a
// plain full-screen quad of its colour.
std::vector<uint8_t> DrawWithVeil(const std::string& quality, float scale, bool asVeil) {
  const auto picture = Texture::FromPixels(2, 1, {255, 40, 40, 255, 40, 40, 255, 160}, false);
  return test::DrawDemoWithOverlay(quality, scale, [&, asVeil](DrawList2D& list, int w, int h) {
    list.AddTriangles(nullptr, Quad({10, 10}, {60, 40}, Color(0.2f, 0.8f, 0.3f, 1)));  // one colour
    list.AddTriangles(picture.get(), Quad({70, 10}, {120, 40}, Color(1, 1, 1, 0.8f)));
    std::vector<Vertex2D> edged = Quad({130, 10}, {180, 40}, Color(0.9f, 0.6f, 0.1f, 1));
    for (Vertex2D& v : edged) v.color.a = v.position.x > 150 ? 0.3f : 1;  // interpolated
    list.AddTriangles(nullptr, edged);
    const Color veil(0.16f, 0.09f, 0.31f, 0.31f);
    if (asVeil)
      list.AddVeil(veil);
    else
      list.AddTriangles(nullptr, Quad({0, 0}, Vec2(w, h), veil));
    list.AddTriangles(nullptr, Quad({100, 100}, {200, 150}, Color(1, 1, 0.9f, 1)));  // over the veil
  });
}

TEST(Veil, LaidOnInTheShadersItIsThePictureOfOneBlendedOverEveryPixel) {
  for (const char* tier : {"low", "high"})
    for (float scale : {1.0f, 0.75f}) {
      SCOPED_TRACE(std::string(tier) + " at " + std::to_string(scale));
      const std::vector<uint8_t> blended = DrawWithVeil(tier, scale, false), laid = DrawWithVeil(tier, scale, true);
      if (blended.empty()) GTEST_SKIP() << "no offscreen rendering on this machine";
      ASSERT_EQ(laid.size(), blended.size());
      int largest = 0;
      size_t differing = 0;
      for (size_t i = 0; i < blended.size(); ++i) {
        const int d = std::abs(blended[i] - laid[i]);
        largest = std::max(largest, d);
        differing += d > 1;
      }
      // Within rounding: a blend of 8-bit values against the colour worked out in floats.
      EXPECT_LE(largest, 3) << differing << " values differ by more than 1";
      EXPECT_LT(differing, blended.size() / 200);
    }
}

}  // namespace
}  // namespace cw
