#pragma once
// Start-up: the command line, the world and engine, the stored progress, the first scene, then
// the window loop, the headless loop or a script.
#include <ostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/core/world.h"

namespace cw::app {

// Runs the game with the command line `args` (args[0] is the program); returns the exit code:
// 0 ran to the end, 1 a script's wait or expectation failed, 2 bad arguments, a bad script or a
// first scene that does not load. Messages go to `out` and `err`.
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Runs the game with parsed options in a world made with `world` (its content folder, its seed).
int RunGame(const AppOptions& options, const WorldOptions& world, std::ostream& err);

}  // namespace cw::app
