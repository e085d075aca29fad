#pragma once
// Quality tiers of the renderer, chosen at start from what the GPU reports or from a setting, and
// the dynamic resolution that lowers the 3D view's internal size to hold the frame time.
#include <optional>
#include <string_view>

namespace cw {

enum class QualityTier { Low, Medium, High };

// What a tier spends per pixel.
struct RenderQuality {
  QualityTier tier = QualityTier::High;
  int samples = 4;              // multisampling of the frame (0: none)
  int shadowSize = 2048;        // texels a side of the sun's depth map
  bool vertexLighting = false;  // light worked out per vertex, only the texture and shadow per pixel
  bool trilinear = true;        // mesh textures blend two mip levels, else sample the nearer one
};

RenderQuality QualityOf(QualityTier tier);
// "low", "medium" or "high"; "auto" and "" give nullopt (choose from the device); false for others.
bool ParseQualityTier(std::string_view name, std::optional<QualityTier>& out);
const char* QualityTierName(QualityTier tier);
// The tier for a GPU: software rasterisers (llvmpipe, softpipe, SwiftShader) and GPUs without 4x
// multisampling are low, the rest high.
QualityTier ChooseQualityTier(std::string_view glRenderer, int maxSamples);

// Holds the frame time by scaling the 3D view: down a step when a window of frames runs over the
// budget, up a step after a long run of frames that hold it (with the display's sync a frame that
// keeps up takes the whole budget). A step up that runs over again is undone, and the next try
// waits twice as long. A single frame of many budgets (a scene loading) is not the drawing's cost
// and is passed over. The UI is always drawn at full size.
class DynamicResolution {
 public:
  static constexpr float kMinScale = 0.5f, kStep = 0.125f;
  static constexpr int kWindow = 30;       // frames averaged before a step down
  static constexpr int kCalmFrames = 180;  // frames holding the budget before a step up
  explicit DynamicResolution(double budgetMs = 1000.0 / 60) : budgetMs_(budgetMs) {}
  // Takes one frame's time; returns the scale for the next frame.
  float Update(double frameMs);
  float scale() const { return scale_; }

 private:
  static constexpr int kMaxCalmFrames = kCalmFrames * 16;
  double budgetMs_;
  float scale_ = 1;
  double sum_ = 0;
  int frames_ = 0, calm_ = 0;
  int calmNeeded_ = kCalmFrames;
  int sinceUp_ = kCalmFrames;  // frames since the last step up, counted until it has held
};

}  // namespace cw
