#pragma once
// The real game set up for a workload: a fresh progress store of its own holding the level to
// open, the engine and the game's components installed; headless, rendering offscreen when a size
// is given, or in a window on the wall clock. The store is removed again on destruction.
#include <filesystem>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/preference_store.h"

namespace cw::bench {

class GameRun {
 public:
  // Opens nothing yet; `width` 0 means no rendering (the screen is then 1280x720). `quality` is
  // the render quality tier, empty: chosen from the GPU.
  GameRun(int level, int width, int height, const std::string& quality = "", bool window = false);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  World& world() { return world_; }

 private:
  // A fresh folder of this process's own, removed once the store is closed.
  struct DataDir {
    DataDir();
    ~DataDir();
    std::filesystem::path path;
  } data_;
  PreferenceStore store_;
  World world_;
};

}  // namespace cw::bench
