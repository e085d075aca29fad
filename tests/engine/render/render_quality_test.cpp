// Quality tiers and dynamic resolution: the choice of tier, the scale's steps, and every tier and
// scale drawing the same scene, the UI always at full size.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "render_fixture.h"

namespace cw {
namespace {

TEST(RenderQuality, TierFromTheSettingOrTheGpu) {
  std::optional<QualityTier> t;
  EXPECT_TRUE(ParseQualityTier("medium", t));
  EXPECT_EQ(t, QualityTier::Medium);
  EXPECT_TRUE(ParseQualityTier("auto", t));
  EXPECT_FALSE(t.has_value());
  EXPECT_FALSE(ParseQualityTier("ultra", t));

  struct Case {
    const char* renderer;
    int maxSamples;
    QualityTier tier;
  } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", 4, QualityTier::Low},
               {"Google SwiftShader", 4, QualityTier::Low},
               {"Mali-G52", 4, QualityTier::High},
               {"Adreno (TM) 306", 2, QualityTier::Low},
               {"", 0, QualityTier::Low}};
  for (const Case& c : cases) EXPECT_EQ(ChooseQualityTier(c.renderer, c.maxSamples), c.tier) << c.renderer;
}

TEST(RenderQuality, DynamicResolutionStepsDownWhenSlowAndBackUpWhenCalm) {
  DynamicResolution d(16.7);
  for (int i = 0; i < 29; ++i) d.Update(30);
  EXPECT_EQ(d.scale(), 1.0f);  // one slow window of frames is needed
  d.Update(30);
  EXPECT_EQ(d.scale(), 1.0f - DynamicResolution::kStep);
  for (int i = 0; i < 3000; ++i) d.Update(40);
  EXPECT_EQ(d.scale(), DynamicResolution::kMinScale);  // never below the floor

  for (int i = 0; i < 179; ++i) d.Update(8);
  EXPECT_EQ(d.scale(), DynamicResolution::kMinScale);
  d.Update(8);
  EXPECT_EQ(d.scale(), DynamicResolution::kMinScale + DynamicResolution::kStep);
  for (int i = 0; i < 10000; ++i) d.Update(8);
  EXPECT_EQ(d.scale(), 1.0f);
  for (int i = 0; i < 10000; ++i) d.Update(16);  // at the budget: stays
  EXPECT_EQ(d.scale(), 1.0f);
}

TEST(RenderQuality, DynamicResolutionComesBackUnderTheDisplaysSyncAndPassesOverLoading) {
  const float low = 1.0f - DynamicResolution::kStep;
  DynamicResolution d(16.7);
  // A scene loading: one long frame among quick ones does not lower the view.
  for (int i = 0; i < 29; ++i) d.Update(10);
  d.Update(900);
  for (int i = 0; i < 31; ++i) d.Update(10);  // two whole windows of quick frames
  EXPECT_EQ(d.scale(), 1.0f);

  for (int i = 0; i < DynamicResolution::kWindow; ++i) d.Update(30);
  ASSERT_EQ(d.scale(), low);
  // With the display's sync a frame that keeps up takes the whole budget: that holds it.
  for (int i = 0; i < DynamicResolution::kCalmFrames; ++i) d.Update(16.7);
  EXPECT_EQ(d.scale(), 1.0f);

  // The step up runs over: undone, and the next try waits twice as long.
  for (int i = 0; i < DynamicResolution::kWindow; ++i) d.Update(30);
  ASSERT_EQ(d.scale(), low);
  for (int i = 0; i < 2 * DynamicResolution::kCalmFrames - 1; ++i) d.Update(16.7);
  EXPECT_EQ(d.scale(), low);
  d.Update(16.7);
  EXPECT_EQ(d.scale(), 1.0f);
  // This time it holds, and the wait is back to the first one for a later step.
  for (int i = 0; i < DynamicResolution::kCalmFrames; ++i) d.Update(16.7);
  for (int i = 0; i < DynamicResolution::kWindow; ++i) d.Update(30);
  ASSERT_EQ(d.scale(), low);
  for (int i = 0; i < DynamicResolution::kCalmFrames; ++i) d.Update(16.7);
  EXPECT_EQ(d.scale(), 1.0f);
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Vec3 At(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Vec3(p[0], p[1], p[2]) / 255.0f;
  }
};

// The demo scene at a tier and scale, with a magenta UI square over its left half.
Picture Draw(const std::string& quality, float scale) {
  World world;
  test::SetUpRendering(world, true, 320, 180, quality);
  Renderer* renderer = FindRenderer(world);
  EXPECT_NE(renderer, nullptr);
  if (!renderer) return {};
  EXPECT_STREQ(QualityTierName(renderer->quality().tier), quality.c_str());
  renderer->SetRenderScale(scale);
  renderer->AddOverlaySource([](DrawList2D& list, int, int h) {
    const Color c(1, 0, 1, 1);
    const Vertex2D quad[] = {{{0, 0}, {0, 0}, c}, {{101, 0}, {1, 0}, c},        {{101, float(h)}, {1, 1}, c},
                             {{0, 0}, {0, 0}, c}, {{101, float(h)}, {1, 1}, c}, {{0, float(h)}, {0, 1}, c}};
    list.AddTriangles(nullptr, quad);
  });
  EXPECT_TRUE(world.LoadSceneNow("render_demo")) << world.loadError();
  world.RunFor(0.5);
  Picture p;
  renderer->ReadFrame(p.rgba, p.width, p.height);
  return p;
}

TEST(RenderQuality, EveryTierAndScaleDrawsTheSameSceneWithTheUiAtFullSize) {
  LogCapture log;
  const Picture reference = Draw("high", 1);
  ASSERT_EQ(reference.width, 320);
  for (const char* tier : {"low", "medium", "high"})
    for (float scale : {1.0f, 0.75f, 0.5f}) {
      SCOPED_TRACE(std::string(tier) + " at " + std::to_string(scale));
      const Picture p = Draw(tier, scale);
      ASSERT_EQ(p.width, 320);
      ASSERT_EQ(p.height, 180);
      // The scene right of the UI square matches the reference on average (a flipped, missing or
      // misplaced view differs by far more than the softening of a view drawn at half size).
      double diff = 0;
      int n = 0;
      for (int y = 0; y < 180; y += 3)
        for (int x = 110; x < 320; x += 3) {
          const Vec3 d = glm::abs(p.At(x, y) - reference.At(x, y));
          diff += d.r + d.g + d.b;
          ++n;
        }
      EXPECT_LT(diff / n, 0.1);
      // The UI square ends sharply at its edge, at full size whatever the 3D view's scale.
      EXPECT_EQ(p.At(100, 90), Vec3(1, 0, 1));
      EXPECT_NE(p.At(101, 90), Vec3(1, 0, 1));
    }
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("GL_"), std::string::npos) << line;
}

}  // namespace
}  // namespace cw
