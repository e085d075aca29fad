/*
 * Turns a quality tier into render settings, picks one from the GPU's name and sample limit, and
 * steps the 3D view's scale to hold the frame time. The renderer settles its tier once, when
 * built. DynamicResolution::Update then runs between shown frames, carrying its counters from call
 * to call.
 */
#include "engine/render/render_quality.h"

#include <algorithm>
#include <string>

namespace cw {

RenderQuality QualityOf(QualityTier tier) {
  switch (tier) {
    case QualityTier::Low:
      return {tier, 0, 2048, true, false};
    case QualityTier::Medium:
      return {tier, 2, 2048, false, true};
    case QualityTier::High:
      break;
  }
  return {QualityTier::High, 4, 2048, false, true};
}

bool ParseQualityTier(std::string_view name, std::optional<QualityTier>& out) {
  if (name.empty() || name == "auto") {
    out.reset();
    return true;
  }
  for (QualityTier t : {QualityTier::Low, QualityTier::Medium, QualityTier::High})
    if (name == QualityTierName(t)) {
      out = t;
      return true;
    }
  return false;
}

const char* QualityTierName(QualityTier tier) {
  switch (tier) {
    case QualityTier::Low:
      return "low";
    case QualityTier::Medium:
      return "medium";
    case QualityTier::High:
      break;
  }
  return "high";
}

QualityTier ChooseQualityTier(std::string_view glRenderer, int maxSamples) {
  std::string name(glRenderer);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "software"})
    if (name.find(software) != std::string::npos) return QualityTier::Low;
  // Medium is never chosen here.
  return maxSamples >= 4 ? QualityTier::High : QualityTier::Low;
}

float DynamicResolution::Update(double frameMs) {
  // With the default 16.7 ms budget, a frame over 66.7 ms changes no counter, and one up to 17.5
  // ms counts as calm.
  if (frameMs > budgetMs_ * 4) return scale_;
  const double over = budgetMs_ * 1.05;
  sum_ += frameMs;
  calm_ = frameMs <= over ? calm_ + 1 : 0;
  if (sinceUp_ < kCalmFrames && ++sinceUp_ == kCalmFrames) calmNeeded_ = kCalmFrames;  // the step up held
  if (++frames_ == kWindow) {
    if (sum_ / kWindow > over) {
      // Running over within 180 frames of a step up doubles the wait for the next: 180, 360, up to
      // 2880. Setting sinceUp_ to its limit keeps the check above from resetting that longer wait.
      if (sinceUp_ < kCalmFrames) {
        calmNeeded_ = std::min(calmNeeded_ * 2, kMaxCalmFrames);
        sinceUp_ = kCalmFrames;
      }
      scale_ = std::max(kMinScale, scale_ - kStep);
      calm_ = 0;
    }
    sum_ = 0;
    frames_ = 0;
  }
  if (calm_ >= calmNeeded_ && scale_ < 1) {
    scale_ = std::min(1.0f, scale_ + kStep);
    calm_ = 0;
    sinceUp_ = 0;
    // A fresh window, so the next average holds no frames drawn at the old scale.
    sum_ = 0;
    frames_ = 0;
  }
  return scale_;
}

}  // namespace cw
