#pragma once
// Start-up: the command line, the world and engine, the stored progress, the first scene, then
// the window loop, the headless loop or a script.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/core/world.h"

namespace cw::app {

// Runs the game with the command line `args` (args[0] is the program); returns the exit code:
// 0 ran to the end, 1 a script's wait or expectation failed, 2 bad arguments, a bad script or a
// first scene that does not load. Messages go to `out` and `err`.
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Parses the command line and, with --script, reads the script: its "# args:" options go under the
// command line's, which win. Returns an exit code when the program should stop now (as
// ParseCommandLine; a script that cannot be read or parsed: 2).
std::optional<int> ReadLaunch(const std::vector<std::string>& args, AppOptions& options, std::optional<Script>& script,
                              std::ostream& out, std::ostream& err);

// One run of the game: set up by Open, then its frames, then Finish. RunGame runs the frames in a
// loop; a browser runs one per animation frame.
class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Sets everything up and opens the first scene, as RunGame does; an exit code (and a message on
  // `err`) when the run cannot start.
  std::optional<int> Open(const AppOptions& options, const std::optional<Script>& script, const WorldOptions& world,
                          std::ostream& err, const ShotAction& onShot = {});
  // Runs one frame, with the script's commands before it; false, and no frame, once the run is over.
  bool Frame();
  // Ends the run (the store saved and closed) and returns its exit code, as RunGame's.
  int Finish(std::ostream& err);
  // The open run's world.
  World& world() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Runs the game with parsed options and the script to play, if any, in a world made with `world`
// (its content folder, its seed). The script's "# progress:" values are stored before the start.
// With `onShot`, the script's `shot` commands run it instead of writing PNGs, and frames are drawn
// offscreen even headless.
int RunGame(const AppOptions& options, const std::optional<Script>& script, const WorldOptions& world,
            std::ostream& err, const ShotAction& onShot = {});

}  // namespace cw::app
