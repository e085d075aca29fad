#include "app/boot.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/game_loop.h"
#include "app/log_file.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/platform/launch_settings.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/window.h"
#include "game/core/preferences.h"
#include "game/game.h"

namespace cw::app {
namespace {

AdsMode AdsModeOf(const std::string& name) {
  if (name == "none") return AdsMode::None;
  if (name == "fail") return AdsMode::Fail;
  return AdsMode::Ready;
}

// Everything after the command line; exceptions reach RunGame.
int Play(const AppOptions& o, const WorldOptions& worldOptions, std::ostream& err) {
  std::optional<Script> script;
  if (!o.script.empty()) {
    try {
      script = LoadScript(o.script);
    } catch (const ScriptError& e) {
      err << "castlewright: " << e.what() << "\n";
      return 2;
    }
  }
  if (!o.shots.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.shots, ec);
    if (ec) {
      err << "castlewright: cannot create the screenshot folder " << o.shots << ": " << ec.message() << "\n";
      return 2;
    }
  }
  // Opened before the world so that set-up lines reach the file too.
  LogFile logFile;
  if (!o.log.empty() && !logFile.Open(o.log)) {
    err << "castlewright: cannot write the log file " << o.log << "\n";
    return 2;
  }
  Launch() = LaunchSettings{o.promoFeed, AdsModeOf(o.ads)};

  // Saves and closes the store once the world is gone (objects may still write on the way out).
  struct CloseStore {
    ~CloseStore() { PreferenceStore::Close(); }
  } closeStore;
  World world(worldOptions);
  if (o.width > 0) {
    world.screen().width = o.width;
    world.screen().height = o.height;
  }
  if (o.headless)
    world.SetClock(std::make_unique<FixedClock>(o.frameTime));
  else
    world.SetClock(std::make_unique<WallClock>());
  GameLoop loop(world, o.quitAfter);
  // Made before the first scene so that wait-log sees the lines of its start-up too.
  std::optional<ScriptRunner> runner;
  if (script) runner.emplace(loop, o.shots);

  EngineOptions engine;
  engine.headless = o.headless;
  engine.render = !o.headless || !o.shots.empty();
  engine.dataDir = o.dataDir;
  engine.platform = o.platform;
  InstallEngine(world, engine);
  if (!o.headless && !FindWindow(world)) {
    err << "castlewright: no window could be opened (see the warning above); --headless plays without one\n";
    return 2;
  }
  RegisterGameComponents();
  PreferenceStore::Open(o.dataDir);
  Preferences::DropInstance();  // the progress record is read from this run's store
  if (o.level > 0) Preferences::Instance().SetLevel(o.level);

  if (!world.LoadSceneNow(o.scene)) {
    err << "castlewright: cannot open the first scene: " << world.loadError() << "\n";
    return 2;
  }

  if (!runner) {
    loop.RunToEnd();
    return 0;
  }
  std::string error;
  const int code = runner->Run(*script, error);
  if (code != 0) err << error << "\n";
  return code;
}

}  // namespace

int RunGame(const AppOptions& options, const WorldOptions& world, std::ostream& err) {
  try {
    return Play(options, world, err);
  } catch (const std::exception& e) {
    err << "castlewright: error: " << e.what() << "\n";
    return 2;
  }
}

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  AppOptions options;
  if (std::optional<int> code = ParseCommandLine(args, options, out, err)) return *code;
  return RunGame(options, WorldOptions{}, err);
}

}  // namespace cw::app
