#pragma once
// Input scripts for headless play: one command a line, `#` starts a comment, "double quotes"
// around a word that holds spaces.
//
//   wait S                      run frames for S seconds of unscaled time (it runs through a pause)
//   wait-log TEXT [S]           run until a log line contains TEXT; fail after S seconds (30)
//   tap PATH | press PATH | release PATH
//   drag PATH to PATH
//   axis NAME VALUE             VALUE in [-1, 1], held until changed
//   key KEY down|up
//   app background|foreground|focus-lost|focus-gained   the operating system's word, through SDL
//   shot FILE                   a PNG into the --shots folder
//   expect-active PATH true|false
//   expect-pref KEY VALUE
//
// Two kinds of comment line set the game up before it plays the script (options on the command
// line win over them):
//   # args: --level 2 --scene LoadingScene   launch options
//   # progress: levelUnlock 2                 progress stored first (an integer, or else a text)
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cw::app {

// The longest stretch of game time a script's wait or --quit-after may ask for: a day.
constexpr double kMaxRunSeconds = 24 * 3600;

enum class Op { Wait, WaitLog, Tap, Press, Release, Drag, Axis, Key, App, Shot, ExpectActive, ExpectPref };

struct Command {
  Op op = Op::Wait;
  int line = 0;        // 1-based line in the script file
  std::string text;    // the whole line as written, for messages
  std::string first;   // PATH, TEXT, NAME, KEY, the app event or FILE
  std::string second;  // the drag's target PATH or the pref's VALUE
  double number = 0;   // seconds, or the axis value
  bool flag = false;   // key down, or the expected active state
};

// The words of one "# args:" or "# progress:" line.
struct HeaderLine {
  int line = 0;  // 1-based line in the script file
  std::vector<std::string> words;
};

struct Script {
  std::string file;  // name used in messages
  std::vector<Command> commands;
  std::vector<HeaderLine> args;      // launch options, in file order
  std::vector<HeaderLine> progress;  // KEY VALUE pairs to store before the game starts
};

// A script that cannot be read or parsed; the message names the file and line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses script text; `file` names it in error messages. Throws ScriptError.
Script ParseScript(std::string_view source, const std::string& file);
// Reads and parses a script file. Throws ScriptError.
Script LoadScript(const std::string& path);

}  // namespace cw::app
