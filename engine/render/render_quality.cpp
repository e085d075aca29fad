#include "engine/render/render_quality.h"

#include <algorithm>
#include <string>

namespace cw {

RenderQuality QualityOf(QualityTier tier) {
  switch (tier) {
    case QualityTier::Low:
      return {tier, 0, 1024, false, true, false};
    case QualityTier::Medium:
      return {tier, 2, 2048, true, false, true};
    case QualityTier::High:
      break;
  }
  return {QualityTier::High, 4, 2048, true, false, true};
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
  return maxSamples >= 4 ? QualityTier::High : QualityTier::Low;
}

float DynamicResolution::Update(double frameMs) {
  sum_ += frameMs;
  calm_ = frameMs < budgetMs_ * 0.8 ? calm_ + 1 : 0;
  if (++frames_ == kWindow) {
    if (sum_ / kWindow > budgetMs_ * 1.05) {
      scale_ = std::max(kMinScale, scale_ - kStep);
      calm_ = 0;
    }
    sum_ = 0;
    frames_ = 0;
  }
  if (calm_ >= kCalmFrames && scale_ < 1) {
    scale_ = std::min(1.0f, scale_ + kStep);
    calm_ = 0;
  }
  return scale_;
}

}  // namespace cw
