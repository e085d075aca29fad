#pragma once
// The game's command line.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace cw::app {

struct AppOptions {
  bool headless = false;
  std::string dataDir;          // empty: the default data folder
  int level = 0;                // 1..kLevelCount, or 0 to keep the stored level
  std::string scene = "Start";  // the first scene
  std::string script;           // input script file, or empty
  std::string log;              // log file, or empty
  double quitAfter = -1;        // game seconds; negative: no limit (0 quits after the first frame)
  std::string shots;            // screenshot folder; empty: no screenshots
  std::string platform;         // android, ios or other; empty: this machine's
  std::string promoFeed;        // promo feed address; empty: the scene's
  std::string ads = "none";     // ready, none or fail
  std::string grownUpGate;      // on or off; empty: the stored setting
  std::string quality;          // render quality auto, low, medium or high; empty: the stored setting
  double frameTime = 0;         // fixed frame length in seconds; 0: 1/60 headless, the wall clock in a window
  int width = 0, height = 0;    // --size; 0: the default screen
};

// Parses `args` (args[0] is the program) into `options`, leaving options not given as they are.
// Returns an exit code when the program should stop now (--help or --version: 0, after printing
// to `out`; bad arguments: 2, after a message on `err` that starts with `source`).
std::optional<int> ParseCommandLine(const std::vector<std::string>& args, AppOptions& options, std::ostream& out,
                                    std::ostream& err, const std::string& source = "castlewright");

}  // namespace cw::app
