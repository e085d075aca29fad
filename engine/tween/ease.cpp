/*
 * Computes eased progress from the curve and u alone, keeping no state. EaseValue clamps u once
 * and then evaluates one closed formula. The Out curves are the In curves turned about the centre
 * through v = 1 - u, and the InOut curves join a half-size In and Out shape at u = 0.5. The bounce
 * cases all flip or rescale OutBounce.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // overshoot of the Back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;  // period of the Elastic curves
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// Each later arc is centred between its touch points and lifted so that its ends reach 1. In the
// second, u is 0.5/2.75 from the centre at either end, which gives 0.25 + 0.75 = 1.
float OutBounce(float u) {
  // Four parabolic arcs touching 1 at u = 1/2.75, 2/2.75, 2.5/2.75 and 1.
  constexpr float k = 7.5625f, d = 2.75f;
  if (u < 1 / d) return k * u * u;
  if (u < 2 / d) {
    u -= 1.5f / d;
    return k * u * u + 0.75f;
  }
  if (u < 2.5f / d) {
    u -= 2.25f / d;
    return k * u * u + 0.9375f;
  }
  u -= 2.625f / d;
  return k * u * u + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float u) {
  // The exact comparisons with 0 and 1 below rely on this clamp for input outside the range.
  u = std::clamp(u, 0.0f, 1.0f);
  const float v = 1 - u;
  switch (ease) {
    case Ease::Linear:
      return u;
    case Ease::InQuad:
      return u * u;
    case Ease::OutQuad:
      return 1 - v * v;
    case Ease::InOutQuad:
      return u < 0.5f ? 2 * u * u : 1 - 2 * v * v;
    case Ease::InCubic:
      return u * u * u;
    case Ease::OutCubic:
      return 1 - v * v * v;
    case Ease::InOutCubic:
      return u < 0.5f ? 4 * u * u * u : 1 - 4 * v * v * v;
    case Ease::InSine:
      return 1 - std::cos(u * kPi / 2);
    case Ease::OutSine:
      return std::sin(u * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(kPi * u)) / 2;
    case Ease::InExpo:
      // The power alone would give 2^-10, about 0.001, at u = 0, so the tween would start with a
      // small jump.
      return u == 0 ? 0 : std::exp2(10 * u - 10);
    case Ease::OutExpo:
      return u == 1 ? 1 : 1 - std::exp2(-10 * u);
    case Ease::InOutExpo:
      if (u == 0 || u == 1) return u;
      return u < 0.5f ? std::exp2(20 * u - 10) / 2 : (2 - std::exp2(-20 * u + 10)) / 2;
    case Ease::InBack:
      // Dips below zero before rising: u = 0.4 gives about -0.1.
      return (kBack + 1) * u * u * u - kBack * u * u;
    case Ease::OutBack:
      return 1 - ((kBack + 1) * v * v * v - kBack * v * v);
    case Ease::InOutBack: {
      const float w = 2 * u;
      if (u < 0.5f) return w * w * ((kBackInOut + 1) * w - kBackInOut) / 2;
      const float x = w - 2;
      return (x * x * ((kBackInOut + 1) * x + kBackInOut) + 2) / 2;
    }
    case Ease::InElastic:
      // Without this, u = 0 would give about -0.0005 instead of 0.
      if (u == 0 || u == 1) return u;
      return -std::exp2(10 * u - 10) * std::sin((10 * u - 10.75f) * kElastic);
    case Ease::OutElastic:
      if (u == 0 || u == 1) return u;
      return std::exp2(-10 * u) * std::sin((10 * u - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
      if (u == 0 || u == 1) return u;
      // Both halves meet at 0.5: at u = 0.5 the sine is -1 and the power is 1.
      if (u < 0.5f) return -(std::exp2(20 * u - 10) * std::sin((20 * u - 11.125f) * kElasticInOut)) / 2;
      return std::exp2(-20 * u + 10) * std::sin((20 * u - 11.125f) * kElasticInOut) / 2 + 1;
    case Ease::InBounce:
      return 1 - OutBounce(v);
    case Ease::OutBounce:
      return OutBounce(u);
    case Ease::InOutBounce:
      return u < 0.5f ? (1 - OutBounce(1 - 2 * u)) / 2 : (1 + OutBounce(2 * u - 1)) / 2;
  }
  return u;
}

}  // namespace cw
