/*
 * Turns script text into commands whose arguments are already checked. LoadScript reads a regular
 * file whole and hands it to ParseScript, which goes line by line: ReadHeader takes the set-up
 * lines, Tokenize splits the others into words, kForms gives the command's Op, and Fill checks the
 * arguments and stores them. The first line that does not fit throws ScriptError, so a Script that
 * is returned holds only commands that passed Fill.
 */
#include "app/script.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/number_text.h"

namespace cw::app {
namespace {

constexpr double kDefaultWaitLogSeconds = 30;
// Far more than any playthrough needs; a bigger file is not a script.
constexpr off_t kMaxScriptBytes = 1 << 20;

// Splits a line into words; "double quotes" keep spaces and `#`, \" and \\ escape inside them.
// Returns false for an unterminated quote.
bool Tokenize(std::string_view line, std::vector<std::string>& words) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string word;
      ++i;
      while (i < line.size() && line[i] != '"') {
        // A backslash is dropped only before a quote or another backslash, and the character after
        // it is then added without ending the word. Before anything else it stays: "a\nb" keeps
        // its backslash.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        word += line[i++];
      }
      if (i == line.size()) return false;
      ++i;
      words.push_back(std::move(word));
    } else {
      // A quote inside an unquoted word is an ordinary character, so a"b is one word, while a#b
      // gives a and the rest is a comment.
      const size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#') ++i;
      words.emplace_back(line.substr(start, i - start));
    }
  }
  return true;
}

struct Form {
  const char* name;
  Op op;
  const char* usage;
};

// Each row ties a script word to its Op and to the usage that ParseScript shows when Fill refuses
// the arguments. A new command also needs a case in Fill and in ScriptRunner::Do, and its name in
// the unknown-command message.
constexpr Form kForms[] = {
    {"wait", Op::Wait, "wait SECONDS (0 to 86400)"},
    {"wait-log", Op::WaitLog, "wait-log TEXT [SECONDS] (SECONDS above 0, at most 86400)"},
    {"tap", Op::Tap, "tap PATH"},
    {"press", Op::Press, "press PATH"},
    {"release", Op::Release, "release PATH"},
    {"drag", Op::Drag, "drag PATH to PATH"},
    {"axis", Op::Axis, "axis NAME VALUE (VALUE in -1..1)"},
    {"key", Op::Key, "key KEY down|up"},
    {"app", Op::App, "app background|foreground|focus-lost|focus-gained"},
    {"shot", Op::Shot, "shot FILE (a file name in the --shots folder)"},
    {"expect-active", Op::ExpectActive, "expect-active PATH true|false"},
    {"expect-pref", Op::ExpectPref, "expect-pref KEY VALUE"},
};

// Fills `cmd` from the words after the command name; false when they do not fit its form.
bool Fill(Command& cmd, const std::vector<std::string>& w) {
  // w[0] is the command name, so n counts the arguments. ParseScript passes at least one word,
  // which keeps the subtraction from wrapping; each case tests n before it indexes w.
  const size_t n = w.size() - 1;
  switch (cmd.op) {
    case Op::Wait:
      return n == 1 && ParseNumber(w[1], cmd.number) && cmd.number >= 0 && cmd.number <= kMaxRunSeconds;
    case Op::WaitLog:
      if (n < 1 || n > 2 || w[1].empty()) return false;
      cmd.first = w[1];
      cmd.number = kDefaultWaitLogSeconds;
      return n == 1 || (ParseNumber(w[2], cmd.number) && cmd.number > 0 && cmd.number <= kMaxRunSeconds);
    case Op::Tap:
    case Op::Press:
    case Op::Release:
      // A wrong number of arguments becomes an empty path, so one test refuses both.
      cmd.first = n == 1 ? w[1] : "";
      return !cmd.first.empty();
    case Op::Drag:
      if (n != 3 || w[2] != "to" || w[1].empty() || w[3].empty()) return false;
      cmd.first = w[1];
      cmd.second = w[3];
      return true;
    case Op::Axis:
      if (n != 2 || w[1].empty()) return false;
      cmd.first = w[1];
      return ParseNumber(w[2], cmd.number) && cmd.number >= -1 && cmd.number <= 1;
    case Op::Key:
      if (n != 2 || w[1].empty() || (w[2] != "down" && w[2] != "up")) return false;
      cmd.first = w[1];
      for (char& ch : cmd.first)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));  // "Left" is "left"
      cmd.flag = w[2] == "down";
      return true;
    case Op::App:
      cmd.first = n == 1 ? w[1] : "";
      return cmd.first == "background" || cmd.first == "foreground" || cmd.first == "focus-lost" ||
             cmd.first == "focus-gained";
    case Op::Shot:
      // ScriptRunner::Shot joins this to the shots folder: an absolute path would replace the
      // folder and ".." could climb out of it. A subfolder such as menu/start.png is accepted.
      if (n != 1 || w[1].empty() || w[1].front() == '/' || w[1].find("..") != std::string::npos) return false;
      cmd.first = w[1];
      return true;
    case Op::ExpectActive:
      if (n != 2 || w[1].empty() || (w[2] != "true" && w[2] != "false")) return false;
      cmd.first = w[1];
      cmd.flag = w[2] == "true";
      return true;
    case Op::ExpectPref:
      if (n != 2 || w[1].empty()) return false;
      cmd.first = w[1];
      // The value may be empty, written as "", unlike the key.
      cmd.second = w[2];
      return true;
  }
  return false;
}

// Reads a "# args:" or "# progress:" line into `script`; false when `line` is neither.
bool ReadHeader(std::string_view line, int lineNo, Script& script) {
  constexpr std::string_view kArgs = "# args:", kProgress = "# progress:";
  // The prefix must match from the first column: with a leading space, or as "#args:", the line is
  // an ordinary comment.
  const bool args = line.substr(0, kArgs.size()) == kArgs;
  if (!args && line.substr(0, kProgress.size()) != kProgress) return false;
  HeaderLine header{lineNo, {}};
  if (!Tokenize(line.substr(args ? kArgs.size() : kProgress.size()), header.words))
    throw ScriptError(fmt::format("{}:{}: unterminated quote", script.file, lineNo));
  if (args) {
    script.args.push_back(std::move(header));
  } else {
    if (header.words.size() != 2 || header.words[0].empty())
      throw ScriptError(
          fmt::format("{}:{}: malformed '{}': expected # progress: KEY VALUE", script.file, lineNo, line));
    script.progress.push_back(std::move(header));
  }
  return true;
}

}  // namespace

Script ParseScript(std::string_view source, const std::string& file) {
  Script script{file, {}, {}, {}};
  int lineNo = 0;
  std::istringstream in{std::string(source)};
  std::string line;
  while (std::getline(in, line)) {
    ++lineNo;
    // CRLF files leave a carriage return that would otherwise join the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Headers go first because Tokenize would drop them as comments.
    if (ReadHeader(line, lineNo, script)) continue;
    std::vector<std::string> words;
    if (!Tokenize(line, words)) throw ScriptError(fmt::format("{}:{}: unterminated quote", file, lineNo));
    if (words.empty()) continue;

    const Form* form = nullptr;
    for (const Form& f : kForms)
      if (words[0] == f.name) form = &f;
    if (!form)
      throw ScriptError(
          fmt::format("{}:{}: unknown command '{}' (commands: wait, wait-log, tap, press, release, "
                      "drag, axis, key, app, shot, expect-active, expect-pref)",
                      file, lineNo, words[0]));
    Command cmd;
    cmd.op = form->op;
    cmd.line = lineNo;
    // There is at least one word, so a non-blank character is found.
    cmd.text = line.substr(line.find_first_not_of(" \t"));
    if (!Fill(cmd, words))
      throw ScriptError(fmt::format("{}:{}: malformed '{}': expected {}", file, lineNo, cmd.text, form->usage));
    script.commands.push_back(std::move(cmd));
  }
  return script;
}

Script LoadScript(const std::string& path) {
  // Opened without blocking, so that a FIFO cannot hold the start-up; only a plain file is read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw ScriptError(fmt::format("{}: cannot read the script file", path));
  // Closes the descriptor on return and on every throw below.
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    throw ScriptError(fmt::format("{}: not a script file (give a plain text file)", path));
  if (st.st_size > kMaxScriptBytes)
    throw ScriptError(fmt::format("{}: the script is larger than {} bytes", path, kMaxScriptBytes));
  std::string text(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  // read may deliver less than asked, so the loop goes on from `got`. Zero means the file ended
  // before the size fstat gave; the resize then cuts off the unfilled bytes.
  while (got < text.size()) {
    const ssize_t n = read(fd, text.data() + got, text.size() - got);
    if (n < 0) throw ScriptError(fmt::format("{}: cannot read the script file", path));
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  return ParseScript(text, path);
}

}  // namespace cw::app
