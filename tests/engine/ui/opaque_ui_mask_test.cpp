// The 3D view left unshaded under opaque UI: the picture is the same as when every pixel is
// shaded, at full and lower scale, so the mask sits under the UI and nowhere else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/draw2d.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace cw {
namespace {

// The demo scene at a tier and scale under an opaque card, told to the renderer as opaque or not.
std::vector<uint8_t> DrawUnderCard(const std::string& quality, float scale, bool toldOpaque) {
  return test::DrawDemoWithOverlay(quality, scale, [toldOpaque](DrawList2D& list, int, int) {
    const Color c(1, 1, 0.9f, 1);
    const Vertex2D quad[] = {{{60, 30}, {0, 0}, c}, {{261, 30}, {1, 0}, c},  {{261, 121}, {1, 1}, c},
                             {{60, 30}, {0, 0}, c}, {{261, 121}, {1, 1}, c}, {{60, 121}, {0, 1}, c}};
    list.AddTriangles(nullptr, quad);
    if (toldOpaque) list.AddOpaqueRect({60.5f, 30.5f}, {260.5f, 120.5f});
  });
}

TEST(OpaqueUiMask, NothingShowsWhereOpaqueUiMasksThe3DView) {
  for (const char* tier : {"low", "high"})
    for (float scale : {1.0f, 0.75f}) {
      SCOPED_TRACE(std::string(tier) + " at " + std::to_string(scale));
      const std::vector<uint8_t> shaded = DrawUnderCard(tier, scale, false), masked = DrawUnderCard(tier, scale, true);
      if (shaded.empty()) GTEST_SKIP() << "no offscreen rendering on this machine";
      ASSERT_EQ(masked.size(), shaded.size());
      size_t differing = 0;
      for (size_t i = 0; i < shaded.size(); ++i) differing += shaded[i] != masked[i];
      EXPECT_EQ(differing, 0u);
    }
}

}  // namespace
}  // namespace cw
