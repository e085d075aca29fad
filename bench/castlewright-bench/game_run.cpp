/*
 * Builds a game world over a temporary store named after the process id and removes that store
 * afterwards, so one process should hold one run at a time.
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

GameRun::GameRun(int level, int width, int height, const std::string& quality)
    : data_(std::filesystem::temp_directory_path() / ("castlewright-bench-" + std::to_string(::getpid()))) {
  // An earlier process with the same id may have left a folder behind.
  std::filesystem::remove_all(data_);
  PreferenceStore::Open(data_.string());
  Preferences::Instance().SetLevel(level);
  world_.SetClock(std::make_unique<FixedClock>(1.0 / 60.0));
  // With width 0 the height passed in is ignored too.
  world_.screen().width = width > 0 ? width : 1280;
  world_.screen().height = width > 0 ? height : 720;
  EngineOptions options;
  options.dataDir = data_.string();
  options.render = width > 0;
  options.quality = quality;
  InstallEngine(world_, options);
  RegisterGameComponents();
}

GameRun::~GameRun() {
  // The folder goes last, once the store is closed.
  Preferences::DropInstance();
  PreferenceStore::Close();
  std::filesystem::remove_all(data_);
}

}  // namespace cw::bench
