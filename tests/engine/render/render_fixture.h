#pragma once
// Worlds for renderer tests: a scratch content folder, a world that draws offscreen, and the demo
// scene's frame under a given UI.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/install.h"
#include "engine/core/world.h"
#include "engine/particles/install.h"
#include "engine/render/install.h"
#include "engine/render/renderer.h"

namespace cw::test {

// A content folder of its own, removed afterwards; files are written into it by relative path.
class ScratchContent {
 public:
  ScratchContent() {
    static std::atomic<int> n{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("cw_render_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "materials");
  }
  ~ScratchContent() { std::filesystem::remove_all(dir_); }
  void Write(const std::string& relative, const std::string& text) const { std::ofstream(dir_ / relative) << text; }
  std::string dir() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

inline WorldOptions ContentAt(const std::string& dir) {
  WorldOptions o;
  o.contentDir = dir;
  return o;
}

// Registers the particle, render and camera components and installs particles and rendering
// (offscreen when `draw`) at a quality tier ("": chosen from the GPU).
inline void SetUpRendering(World& world, bool draw, int width = 640, int height = 360,
                           const std::string& quality = "") {
  RegisterParticleComponents();
  RegisterRenderComponents();
  RegisterCameraComponents();
  world.screen().width = width;
  world.screen().height = height;
  EngineOptions options;
  options.headless = true;
  options.render = draw;
  options.quality = quality;
  InstallParticles(world, options);
  InstallRender(world, options);
}

// The demo scene drawn offscreen at 320x180, at a quality tier and render scale, with `overlay` as its
// UI: the frame's pixels, or none where this machine cannot draw offscreen.
inline std::vector<uint8_t> DrawDemoWithOverlay(const std::string& quality, float scale,
                                                Renderer::OverlaySource overlay) {
  World world;
  SetUpRendering(world, true, 320, 180, quality);
  Renderer* renderer = FindRenderer(world);
  if (!renderer) return {};
  renderer->SetRenderScale(scale);
  renderer->AddOverlaySource(std::move(overlay));
  EXPECT_TRUE(world.LoadSceneNow("render_demo")) << world.loadError();
  world.RunFor(0.5);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  renderer->ReadFrame(rgba, w, h);
  return rgba;
}

}  // namespace cw::test
