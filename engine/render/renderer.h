#pragma once
// The forward renderer: it draws the main camera's view of the scene (shadowed lit meshes batched
// by mesh and material near to far, the sky where they leave it uncovered, transparent meshes back
// to front, particles) at the render scale, except where opaque UI will cover it, then the overlay
// sources (the UI) at full size, into a frame, multisampled as the quality tier says, that
// screenshots read back. The overlay's first translucent veil is laid on in the shaders of what lies
// under it instead of blended over every pixel. A window shows a frame every frame; offscreen
// (headless) frames are drawn only when read.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/draw2d.h"
#include "engine/render/render_quality.h"

namespace cw {

class Window;

class Renderer : public Subsystem {
 public:
  // Needs `window`'s GL context current; throws std::runtime_error when GL set-up fails. Without a
  // tier, the tier is chosen from what the GPU reports.
  Renderer(World& world, Window& window, std::optional<QualityTier> tier = std::nullopt);
  ~Renderer() override;

  void OnRender() override;
  // Draws one frame now, and shows it in a window.
  void RenderFrame();
  // In a window, whether the frames that follow are drawn (the default) or only played: a browser
  // playing a script runs several frames per frame of the display and draws the last.
  void SetDrawing(bool on) { drawing_ = on; }

  // Fills screen-space triangles each frame, after the 3D scene, in the order added.
  using OverlaySource = std::function<void(DrawList2D& list, int screenW, int screenH)>;
  void AddOverlaySource(OverlaySource source);

  // Called after each pass of a frame with the pass's name (the benchmark times them).
  using PassHook = std::function<void(const char* pass)>;
  void SetPassHook(PassHook hook) { passHook_ = std::move(hook); }

  // Writes the frame, drawn now, as a PNG; false (and a warning) when the file cannot be written.
  // `compression` is the zlib level: 1 is fast (test shots), 9 small.
  bool SaveScreenshot(const std::string& path, int compression = 8);
  // The frame as RGBA rows, top to bottom, as SaveScreenshot takes it.
  void ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height);

  // The tier's costs, fixed at start.
  const RenderQuality& quality() const;
  // The 3D view's size as a fraction of the screen (0.5 to 1); the UI is always at full size. In a
  // window it follows the frame time; offscreen it stays as set, so that pictures are the same on
  // every machine.
  float renderScale() const { return renderScale_; }
  void SetRenderScale(float scale);

  // What the last frame took.
  struct Stats {
    int drawCalls = 0;
    int batches = 0;    // instanced mesh draws
    int instances = 0;  // meshes drawn
    int particles = 0;
    int shadowTexels = 0;  // texels of the sun's map drawn again
  };
  const Stats& stats() const { return stats_; }

 private:
  struct Gpu;
  struct Frame;
  struct MeshBatch;
  // A frame, shown in the window or not; then the passes of a frame, in order.
  void Draw(bool toWindow);
  Frame SetUpView(int width, int height);
  void BuildBatches(const Frame& f);
  void BuildOverlay(const Frame& f);
  void FoldVeil(Frame& f);
  void MaskUnderOpaqueUi(const Frame& f);
  void ShadowPass(const Frame& f);
  void OpaquePass(const Frame& f);
  void SkyPass(const Frame& f);
  void TransparentPass(const Frame& f);
  void ParticlePass(const Frame& f);
  void UpscalePass(const Frame& f);
  void OverlayPass(const Frame& f);
  void Resolve(const Frame& f);
  void DrawBatch(const MeshBatch& b);
  void DrawLit(const MeshBatch& b);

  World& world_;
  Window& window_;
  std::unique_ptr<Gpu> gpu_;
  std::vector<OverlaySource> overlays_;
  PassHook passHook_;
  Stats stats_;
  DynamicResolution scaler_;
  bool drawing_ = true;
  float renderScale_ = 1;
  std::chrono::steady_clock::time_point lastFrame_{};
};

// The world's renderer, or nullptr when it draws nothing (headless without screenshots).
Renderer* FindRenderer(World& world);

}  // namespace cw
