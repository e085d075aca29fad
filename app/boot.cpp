#include "app/boot.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <charconv>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>

#include "app/command_line.h"
#include "app/game_loop.h"
#include "app/log_file.h"
#include "app/quality_setting.h"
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

// The content folder: $CASTLEWRIGHT_CONTENT, else an installed game's (PREFIX/share/castlewright/content
// beside PREFIX/bin/castlewright), else the source tree's the game was built from.
std::string ContentDir() {
  if (const char* dir = std::getenv("CASTLEWRIGHT_CONTENT"); dir && *dir) return dir;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "castlewright" / "content";
    if (std::filesystem::is_directory(installed / "scenes", ec)) return installed.string();
  }
  return CW_CONTENT_DIR;
}

AdsMode AdsModeOf(const std::string& name) {
  if (name == "ready") return AdsMode::Ready;
  if (name == "fail") return AdsMode::Fail;
  return AdsMode::None;
}

// Stores a script's "# progress:" values: a whole number as an integer, anything else as a text.
void StoreProgress(const Script& script) {
  for (const HeaderLine& line : script.progress) {
    const std::string& key = line.words[0];
    const std::string& value = line.words[1];
    int number = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, number);
    if (ec == std::errc() && ptr == end)
      PreferenceStore::SetInt(key, number);
    else
      PreferenceStore::SetString(key, value);
  }
  PreferenceStore::Save();
}

// A fresh data folder for a script played without --data-dir, so that it starts from the same
// progress every time and never touches the player's own; removed when the run ends.
class ScratchDataDir {
 public:
  ScratchDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "castlewright-script-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDataDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Everything after the command line; exceptions reach RunGame.
int Play(const AppOptions& options, const std::optional<Script>& script, const WorldOptions& worldOptions,
         std::ostream& err) {
  AppOptions o = options;
  std::optional<ScratchDataDir> scratch;
  if (script && o.dataDir.empty()) {
    scratch.emplace();
    if (scratch->path().empty()) {
      err << "castlewright: cannot make a data folder for the script; give one with --data-dir\n";
      return 2;
    }
    o.dataDir = scratch->path();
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
  std::optional<bool> gate;
  if (!o.grownUpGate.empty()) gate = o.grownUpGate == "on";
  Launch() = LaunchSettings{o.promoFeed, AdsModeOf(o.ads), gate};

  // Saves and closes the store once the world is gone (objects may still write on the way out).
  struct CloseStore {
    ~CloseStore() { PreferenceStore::Close(); }
  } closeStore;
  World world(worldOptions);
  if (o.width > 0) {
    world.screen().width = o.width;
    world.screen().height = o.height;
  }
  if (o.headless || o.frameTime > 0)
    world.SetClock(std::make_unique<FixedClock>(o.frameTime > 0 ? o.frameTime : 1.0 / 60.0));
  else
    world.SetClock(std::make_unique<WallClock>());
  GameLoop loop(world, o.quitAfter);
  // Made before the first scene so that wait-log sees the lines of its start-up too.
  std::optional<ScriptRunner> runner;
  if (script) runner.emplace(loop, o.shots);

  // Open before the engine: the renderer's quality may be a stored setting.
  PreferenceStore::Open(o.dataDir);
  if (script) StoreProgress(*script);

  EngineOptions engine;
  engine.headless = o.headless;
  engine.render = !o.headless || !o.shots.empty();
  engine.dataDir = o.dataDir;
  engine.platform = o.platform;
  engine.quality = ChooseQuality(o.quality);
  InstallEngine(world, engine);
  if (!o.headless && !FindWindow(world)) {
    err << "castlewright: no window could be opened (see the warning above); --headless plays without one\n";
    return 2;
  }
  RegisterGameComponents();
  Preferences::DropInstance();  // the progress record is read from this run's store
  if (o.level > 0) Preferences::Instance().SetLevel(o.level);

  if (!world.LoadSceneNow(o.scene)) {
    // The warning above gives the reason.
    err << "castlewright: cannot open the first scene \"" << o.scene
        << "\" (--scene takes the name of a scene in content/scenes)\n";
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

std::optional<int> ReadLaunch(const std::vector<std::string>& args, AppOptions& options, std::optional<Script>& script,
                              std::ostream& out, std::ostream& err) {
  if (std::optional<int> code = ParseCommandLine(args, options, out, err)) return code;
  if (options.script.empty()) return std::nullopt;
  try {
    script = LoadScript(options.script);
  } catch (const ScriptError& e) {
    err << "castlewright: " << e.what() << "\n";
    return 2;
  }
  // The script's options first, each line on its own so that a message names it, then the
  // command line again on top.
  AppOptions merged;
  for (const HeaderLine& line : script->args) {
    std::vector<std::string> words{args.front()};
    words.insert(words.end(), line.words.begin(), line.words.end());
    const std::string source = fmt::format("{}:{}: # args", script->file, line.line);
    if (std::optional<int> code = ParseCommandLine(words, merged, out, err, source)) return code;
  }
  ParseCommandLine(args, merged, out, err);  // parsed once already: cannot fail
  options = merged;
  return std::nullopt;
}

int RunGame(const AppOptions& options, const std::optional<Script>& script, const WorldOptions& world,
            std::ostream& err) {
  try {
    return Play(options, script, world, err);
  } catch (const std::exception& e) {
    err << "castlewright: error: " << e.what() << "\n";
    return 2;
  }
}

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  AppOptions options;
  std::optional<Script> script;
  if (std::optional<int> code = ReadLaunch(args, options, script, out, err)) return *code;
  WorldOptions world;
  world.contentDir = ContentDir();
  // A window run asks new questions each launch; headless runs repeat exactly.
  if (!options.headless) world.seed = std::random_device{}();
  return RunGame(options, script, world, err);
}

}  // namespace cw::app
