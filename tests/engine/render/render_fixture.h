#pragma once
// Worlds for renderer tests: a scratch content folder, and a world that draws offscreen.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/camera/install.h"
#include "engine/core/world.h"
#include "engine/particles/install.h"
#include "engine/render/install.h"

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

}  // namespace cw::test
