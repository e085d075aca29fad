#pragma once
// Plays an input script against the running game, through the same input paths a player uses.
#include <optional>
#include <string>
#include <vector>

#include "app/finger.h"
#include "app/game_loop.h"
#include "app/script.h"

namespace cw::app {

class ScriptRunner {
 public:
  // `shotsDir` empty: `shot` commands are skipped (nothing is rendered).
  ScriptRunner(GameLoop& loop, std::string shotsDir);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Plays `script` to its end, or until the game quits or hits its time limit: 0. A wait or an
  // expectation that fails: 1, with "file:line: reason" in `error`.
  int Run(const Script& script, std::string& error);

 private:
  Failure Do(const Command& cmd);
  Failure Pointer(const Command& cmd);
  Failure Wait(double seconds);
  Failure WaitLog(const std::string& text, double seconds);
  Failure App(const std::string& event);
  Failure ExpectActive(const std::string& path, bool active);
  Failure ExpectPref(const std::string& key, const std::string& value);
  Failure Shot(const std::string& file);

  GameLoop& loop_;
  World& world_;
  std::string shotsDir_;
  Finger finger_;
  std::vector<std::string> log_;  // every log line since the script started
  size_t logCursor_ = 0;          // wait-log looks at lines from here on
  int logSink_ = 0;
};

// The scene object PATH names: "/A/B" by path, otherwise a name that only one object has (or only
// one active object has). Null and the reason when there is none.
GameObject* ResolvePath(const World& world, const std::string& path, std::string& why);

}  // namespace cw::app
