#pragma once
// Plays an input script against the running game, through the same input paths a player uses.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/finger.h"
#include "app/game_loop.h"
#include "app/script.h"

namespace cw {
class PreferenceStore;
}

namespace cw::app {

// What a `shot` command does instead of writing a PNG, given the file it names (the render
// benchmark times frames there).
using ShotAction = std::function<void(World& world, const std::string& file)>;

class ScriptRunner {
 public:
  // `store`: the run's preferences, which expect-pref reads. `shotsDir` empty and no `onShot`: `shot`
  // commands are skipped (nothing is rendered).
  ScriptRunner(GameLoop& loop, const PreferenceStore& store, std::string shotsDir, ShotAction onShot = {});
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Plays `script` to its end, or until the game quits or hits its time limit: 0. A wait or an
  // expectation that fails: 1, with "file:line: reason" in `error`.
  int Run(const Script& script, std::string& error);

  // The same a frame at a time, for a browser that runs the frames: Start, then Step once a frame.
  // `script` must outlive the run.
  void Start(const Script& script);
  // Carries out commands up to the next frame the script needs and runs it; false, and no frame,
  // once the script is over: then code() and error() say how it ended, as Run does.
  bool Step();
  int code() const { return code_; }
  const std::string& error() const { return error_; }

 private:
  // Carries out commands until one needs a frame (true) or the script is over (false).
  bool Advance();
  // Ends the script with `code`, and for a failure the current command's line and `why`.
  bool End(int code, const std::string& why = {});
  Failure Do(const Command& cmd);
  Failure Pointer(const Command& cmd);
  // True while the wait-log of the current command goes on; sets `failure` when it failed.
  bool WaitingForLog(Failure& failure);
  Failure App(const std::string& event);
  Failure ExpectActive(const std::string& path, bool active);
  Failure ExpectPref(const std::string& key, const std::string& value);
  Failure Shot(const std::string& file);

  GameLoop& loop_;
  World& world_;
  const PreferenceStore& store_;
  std::string shotsDir_;
  ShotAction onShot_;
  Finger finger_;
  std::vector<std::string> log_;  // every log line since the script started
  size_t logCursor_ = 0;          // wait-log looks at lines from here on
  int logSink_ = 0;

  const Script* script_ = nullptr;
  size_t next_ = 0;                   // the next command to carry out
  const Command* current_ = nullptr;  // the command being carried out
  int64_t waitUntilUs_ = -1;          // a wait's end on the game clock; -1: no wait
  std::optional<std::string> logText_;
  int64_t logDeadlineUs_ = 0;
  double logSeconds_ = 0;
  bool over_ = false;
  int code_ = 0;
  std::string error_;
};

// The scene object PATH names: "/A/B" by path, otherwise a name that only one object has (or only
// one active object has). Null and the reason when there is none.
GameObject* ResolvePath(const World& world, const std::string& path, std::string& why);

}  // namespace cw::app
