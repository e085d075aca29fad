/*
 * Checks the easing curves by the properties they share and then by exact values worked out by
 * hand. A table groups the in, out and in-out curve of a family, and the first two tests walk it,
 * so a new family is covered by adding a row. The later tests pin single curves, the breakpoints
 * of the bounce and progress outside 0 to 1.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace cw {
namespace {

struct Family {
  const char* name;
  Ease in, out, inOut;
  bool inOutIsHalves;  // Back and Elastic use their own shape for the in-out curve
};

const std::vector<Family> kFamilies = {
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
};

TEST(Ease, EveryCurveRunsFromZeroToOne) {
  for (const Family& f : kFamilies) {
    for (Ease e : {f.in, f.out, f.inOut}) {
      EXPECT_NEAR(EaseValue(e, 0), 0, 1e-6) << f.name;
      EXPECT_NEAR(EaseValue(e, 1), 1, 1e-6) << f.name;
    }
  }
  // Linear has no in and out variants, so it is not in the table and is checked here.
  EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.3f), 0.3f);
}

TEST(Ease, InMirrorsOutAndInOutIsSymmetric) {
  for (const Family& f : kFamilies) {
    // The samples lie on both sides of 0.5, so both halves of the in-out curve are reached.
    for (float u : {0.1f, 0.25f, 0.4f, 0.6f, 0.9f}) {
      EXPECT_NEAR(EaseValue(f.in, u), 1 - EaseValue(f.out, 1 - u), 1e-5) << f.name << " at " << u;
      EXPECT_NEAR(EaseValue(f.inOut, u), 1 - EaseValue(f.inOut, 1 - u), 1e-5) << f.name << " at " << u;
      // The in-out curve is the in curve squeezed into the first half and the out curve into the second.
      const float half = u < 0.5f ? EaseValue(f.in, 2 * u) / 2 : 0.5f + EaseValue(f.out, 2 * u - 1) / 2;
      // For Quad, u = 0.25 gives 0.5² / 2 = 0.125, and u = 0.6 gives 0.5 + 0.36 / 2 = 0.68.
      if (f.inOutIsHalves) {
        EXPECT_NEAR(EaseValue(f.inOut, u), half, 1e-5) << f.name << " at " << u;
      }
    }
  }
}

TEST(Ease, KnownValues) {
  // 1 - (1 - 0.5)² = 0.75.
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InCubic, 0.5f), 0.125f);
  EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.25f), (1 - std::cos(std::numbers::pi_v<float> / 4)) / 2, 1e-6);
  // 2 to the power -10 * 0.5 is 1/32.
  EXPECT_NEAR(EaseValue(Ease::OutExpo, 0.5f), 1 - 1.0f / 32, 1e-6);
  // Back overshoots past the end, Elastic too.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1);
  EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0);
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1);
}

TEST(Ease, OutBounceTouchesOneAtEachBreakpointAndIsContinuous) {
  for (float b : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) {
    EXPECT_NEAR(EaseValue(Ease::OutBounce, b), 1, 1e-5) << b;
    // The slope changes at a breakpoint, so the two sides differ a little; 1e-3 allows for that
    // but not for a jump.
    EXPECT_NEAR(EaseValue(Ease::OutBounce, b - 1e-4f), EaseValue(Ease::OutBounce, b + 1e-4f), 1e-3) << b;
  }
  // Between breakpoints it dips: the bounces get smaller.
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 1.5f / 2.75f), 0.75f, 1e-5);
  // The dips are 0.25 and then 0.0625 deep, a quarter of the one before.
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 2.25f / 2.75f), 0.9375f, 1e-5);
}

TEST(Ease, ProgressOutsideTheRangeIsClamped) {
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, -1), 0);
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutBounce, 2), 1);
}

}  // namespace
}  // namespace cw
