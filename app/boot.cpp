#include "app/boot.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <cstring>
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
#include "engine/platform/preference_store.h"
#include "engine/platform/window.h"
#include "engine/render/offscreen_memory.h"
#include "game/core/game_settings.h"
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
void StoreProgress(const Script& script, PreferenceStore& store) {
  for (const HeaderLine& line : script.progress) {
    const std::string& key = line.words[0];
    const std::string& value = line.words[1];
    int number = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, number);
    if (ec == std::errc() && ptr == end)
      store.SetInt(key, number);
    else
      store.SetString(key, value);
  }
  store.Save();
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

}  // namespace

// What a run holds, in the order it is made (and so unmade in reverse: the store is saved and
// closed once the world is gone, as objects may still write on the way out).
struct Session::Parts {
  AppOptions options;
  std::optional<Script> script;
  std::optional<ScratchDataDir> scratch;
  LogFile logFile;
  std::optional<PreferenceStore> store;
  std::optional<World> world;
  std::optional<GameLoop> loop;
  std::optional<ScriptRunner> runner;
};

Session::Session() = default;
Session::~Session() = default;

std::optional<int> Session::Open(const AppOptions& options, const std::optional<Script>& script,
                                 const WorldOptions& worldOptions, std::ostream& err, const ShotAction& onShot) {
  parts_ = std::make_unique<Parts>();
  Parts& p = *parts_;
  p.options = options;
  p.script = script;
  AppOptions& o = p.options;
  if (script && o.dataDir.empty()) {
    p.scratch.emplace();
    if (p.scratch->path().empty()) {
      err << "castlewright: cannot make a data folder for the script; give one with --data-dir\n";
      return 2;
    }
    o.dataDir = p.scratch->path();
  }
  if (o.headless && !o.shots.empty() && OffscreenFrameBytes(o.width, o.height) > OffscreenFrameBudget()) {
    err << fmt::format(
        "castlewright: --size {}x{}: a frame that size drawn offscreen takes about {:.1f} GB, more than the {:.1f} GB "
        "it may take here; give a smaller size, e.g. 3840x2160\n",
        o.width, o.height, OffscreenFrameBytes(o.width, o.height) / 1e9, OffscreenFrameBudget() / 1e9);
    return 2;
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
  if (!o.log.empty() && !p.logFile.Open(o.log)) {
    err << "castlewright: cannot write the log file " << o.log << " (" << std::strerror(errno)
        << "): give --log a file that can be written\n";
    return 2;
  }
  // Before the world: the renderer's quality may be a stored setting, and a script may set progress.
  PreferenceStore& store = p.store.emplace(o.dataDir);
  if (p.script) StoreProgress(*p.script, store);

  World& world = p.world.emplace(worldOptions);
  if (o.width > 0) {
    world.screen().width = o.width;
    world.screen().height = o.height;
  }
  if (o.headless || o.frameTime > 0)
    world.SetClock(std::make_unique<FixedClock>(o.frameTime > 0 ? o.frameTime : 1.0 / 60.0));
  else
    world.SetClock(std::make_unique<WallClock>());
  GameLoop& loop = p.loop.emplace(world, o.quitAfter);
  // Made before the first scene so that wait-log sees the lines of its start-up too.
  if (p.script) p.runner.emplace(loop, store, o.shots, onShot);

  EngineOptions engine;
  engine.headless = o.headless;
  engine.render = !o.headless || !o.shots.empty() || onShot;
  engine.platform = o.platform;
  engine.quality = ChooseQuality(o.quality, store);
  engine.ads = AdsModeOf(o.ads);
  InstallEngine(world, engine);
  if (!o.headless && !FindWindow(world)) {
    err << "castlewright: no window could be opened (see the warning above); --headless plays without one\n";
    return 2;
  }
  InstallGame(world, store);
  GameSettings& settings = GameSettings::Of(world);
  settings.promoFeed = o.promoFeed;
  if (!o.grownUpGate.empty()) settings.grownUpGate = o.grownUpGate == "on";
  if (o.level > 0) Preferences::Of(world).Set(&Preferences::level, o.level);

  if (!world.LoadSceneNow(o.scene)) {
    // The warning above gives the reason.
    err << "castlewright: cannot open the first scene \"" << o.scene
        << "\" (--scene takes the name of a scene in content/scenes)\n";
    return 2;
  }
  if (p.runner) p.runner->Start(*p.script);
  return std::nullopt;
}

bool Session::Frame() {
  Parts& p = *parts_;
  return p.runner ? p.runner->Step() : p.loop->Step();
}

World& Session::world() const {
  return *parts_->world;
}

int Session::Finish(std::ostream& err) {
  const ScriptRunner* runner = parts_->runner ? &*parts_->runner : nullptr;
  if (runner && runner->code() != 0) err << runner->error() << "\n";
  const int code = runner ? runner->code() : 0;
  parts_.reset();
  return code;
}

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
            std::ostream& err, const ShotAction& onShot) {
  try {
    Session session;
    if (std::optional<int> code = session.Open(options, script, world, err, onShot)) return *code;
    while (session.Frame()) {
    }
    return session.Finish(err);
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
