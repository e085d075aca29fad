/*
 * Builds a world with the engine and game installed over a store in a per-process temporary
 * folder, leaving scene loading to the caller.
 */
#include "bench/castlewright-bench/game_run.h"

#include <unistd.h>

#include <memory>

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/platform/preference_store.h"
#include "game/core/preferences.h"
#include "game/game.h"

namespace cw::bench {

GameRun::DataDir::DataDir()
    : path(std::filesystem::temp_directory_path() / ("castlewright-bench-" + std::to_string(::getpid()))) {
  // Process ids get reused, so a folder left by an earlier run may still be here.
  std::filesystem::remove_all(path);
}

GameRun::DataDir::~DataDir() {
  std::filesystem::remove_all(path);
}

GameRun::GameRun(int level, int width, int height, const std::string& quality, bool window)
    : store_(data_.path.string()) {
  if (window)
    world_.SetClock(std::make_unique<WallClock>());
  else
    world_.SetClock(std::make_unique<FixedClock>(1.0 / 60.0));
  world_.screen().width = width > 0 ? width : 1280;
  // Tests width, not height: with width 0, any height passed is ignored.
  world_.screen().height = width > 0 ? height : 720;
  EngineOptions options;
  options.headless = !window;
  options.render = width > 0;
  options.quality = quality;
  InstallEngine(world_, options);
  InstallGame(world_, store_);
  Preferences::Of(world_).Set(&Preferences::level, level);
}

// Members are destroyed in reverse order: world, store, then the folder.
GameRun::~GameRun() = default;

}  // namespace cw::bench
