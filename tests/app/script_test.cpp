/*
 * Checks how a play script's text becomes data: ParseScript turns lines into commands and header
 * entries that remember their line numbers, and LoadScript does the same from a file. Parsing is
 * all or nothing, since a bad line throws a ScriptError that begins with the script's name and the
 * line. Loading refuses what is not a plain file or is too big, before its content could block or
 * flood the start.
 */
#include "app/script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace cw::app {
namespace {

TEST(ScriptParse, EveryCommand) {
  const Script s = ParseScript(
      "# a comment line\n"
      "\n"
      "wait 1.5\n"
      "wait-log \"Level Complete\" 12  # quoted text keeps its space\n"
      "wait-log level\r\n"
      "tap /Canvas/pnPause/btnResume\n"
      "press btnRope\n"
      "release btnRope\n"
      "drag \"Bed Icon\" to /Room/BedSpot\n"
      "axis TowerCranH -0.5\n"
      "key left down\n"
      "key Left up\n"
      "shot level3.png\n"
      "expect-active pnLevelComplete true\n"
      "expect-active /Canvas/pnGamePlay false\n"
      "expect-pref Pattern1 \"#3 stripes\"\n",
      "t.script");
  // What a command leaves unused keeps its default: empty text, 0 or false. flag holds down for a
  // key and true for expect-active. The 30 for "wait-log level" is the limit in seconds when none
  // is given.
  struct Want {
    Op op;
    int line;
    std::string first, second;
    double number;
    bool flag;
  };
  const Want want[] = {
      {Op::Wait, 3, "", "", 1.5, false},
      {Op::WaitLog, 4, "Level Complete", "", 12, false},
      {Op::WaitLog, 5, "level", "", 30, false},
      {Op::Tap, 6, "/Canvas/pnPause/btnResume", "", 0, false},
      {Op::Press, 7, "btnRope", "", 0, false},
      {Op::Release, 8, "btnRope", "", 0, false},
      {Op::Drag, 9, "Bed Icon", "/Room/BedSpot", 0, false},
      {Op::Axis, 10, "TowerCranH", "", -0.5, false},
      {Op::Key, 11, "left", "", 0, true},
      {Op::Key, 12, "left", "", 0, false},
      {Op::Shot, 13, "level3.png", "", 0, false},
      {Op::ExpectActive, 14, "pnLevelComplete", "", 0, true},
      {Op::ExpectActive, 15, "/Canvas/pnGamePlay", "", 0, false},
      {Op::ExpectPref, 16, "Pattern1", "#3 stripes", 0, false},
  };
  // The sizes are compared by an assert because the loop indexes both lists with the same i.
  ASSERT_EQ(s.commands.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    const Command& c = s.commands[i];
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.op, want[i].op);
    EXPECT_EQ(c.line, want[i].line);
    EXPECT_EQ(c.first, want[i].first);
    EXPECT_EQ(c.second, want[i].second);
    EXPECT_DOUBLE_EQ(c.number, want[i].number);
    EXPECT_EQ(c.flag, want[i].flag);
  }
}

// A header entry needs the exact start "# args:" or "# progress:"; "#args:" without the space
// stays a comment, so args has one entry. Words are split as in commands, with quoted text kept
// whole.
TEST(ScriptParse, HeaderLinesAreReadApartFromTheCommands) {
  const Script s = ParseScript(
      "# args: --level 2 --scene \"Loading Scene\"\n"
      "wait 1\n"
      "# progress: pattern1 \"Blue stripes\"\n"
      "# progress: levelUnlock 3\n"
      "#args: --level 9 (a plain comment)\n",
      "t.script");
  ASSERT_EQ(s.args.size(), 1u);
  EXPECT_EQ(s.args[0].line, 1);
  EXPECT_EQ(s.args[0].words, (std::vector<std::string>{"--level", "2", "--scene", "Loading Scene"}));
  ASSERT_EQ(s.progress.size(), 2u);
  EXPECT_EQ(s.progress[0].words, (std::vector<std::string>{"pattern1", "Blue stripes"}));
  // The line is counted in the whole script, not among the header lines.
  EXPECT_EQ(s.progress[1].line, 4);
  ASSERT_EQ(s.commands.size(), 1u);
  EXPECT_EQ(s.commands[0].op, Op::Wait);
}

// Numbers must be finite and within the limits: 86400 s is the longest wait, so 86401 fails.
// Command words are case-sensitive. A shot may not leave its folder through ".." or an absolute
// path.
TEST(ScriptParse, BadLinesNameTheLine) {
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"Wait 1", "unknown command 'Wait'"},
      {"wait", "expected wait SECONDS"},
      {"wait -1", "expected wait SECONDS"},
      {"wait soon", "expected wait SECONDS"},
      {"wait nan", "expected wait SECONDS"},
      {"wait 1 2", "expected wait SECONDS"},
      {"wait 1e13", "expected wait SECONDS (0 to 86400)"},
      {"wait 86401", "expected wait SECONDS"},
      {"wait-log x 1e13", "expected wait-log TEXT [SECONDS]"},
      {"wait-log", "expected wait-log TEXT"},
      {"wait-log Level Complete", "expected wait-log TEXT"},
      {"wait-log done 0", "expected wait-log TEXT"},
      {"wait-log \"open", "unterminated quote"},
      {"tap", "expected tap PATH"},
      {"press a b", "expected press PATH"},
      {"release \"\"", "expected release PATH"},
      {"drag a b", "expected drag PATH to PATH"},
      {"drag a onto b", "expected drag PATH to PATH"},
      {"axis PainterH", "expected axis NAME VALUE"},
      {"axis PainterH 1.5", "expected axis NAME VALUE"},
      {"key space pressed", "expected key KEY down|up"},
      {"app sleep", "expected app background|foreground|focus-lost|focus-gained"},
      {"shot ../escape.png", "expected shot FILE"},
      {"shot /tmp/x.png", "expected shot FILE"},
      {"expect-active btnNext yes", "expected expect-active PATH true|false"},
      {"expect-pref Level", "expected expect-pref KEY VALUE"},
      {"# progress: levelUnlock 2 3", "expected # progress: KEY VALUE"},
      {"# args: --scene \"Main", "unterminated quote"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    try {
      // The bad line stands third, between good ones, so the number in the message must be the
      // line's own and not the count of commands.
      ParseScript(std::string("wait 1\n# comment\n") + c.line + "\nwait 1\n", "bad.script");
      // Reached only when nothing was thrown.
      ADD_FAILURE() << "parsed";
    } catch (const ScriptError& e) {
      const std::string what = e.what();
      // rfind with position 0 can match at the start alone, so this tests for a prefix.
      EXPECT_EQ(what.rfind("bad.script:3: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

// Start-up must not hang or run out of memory on what is not a script.
TEST(ScriptLoad, OnlyAPlainFileOfModestSizeIsRead) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / ("script_load_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "ok.script") << "wait 1\n";
  // 2 << 20 is 2097152 characters of '#', one long comment that would parse without error; the
  // size alone is what gets it refused.
  std::ofstream(dir / "big.script") << std::string(2 << 20, '#');
  // Opening a fifo for reading blocks until someone writes to it, and /dev/zero has no end. If the
  // kind of file were not checked first, this test would hang instead of failing.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);

  EXPECT_EQ(LoadScript((dir / "ok.script").string()).commands.size(), 1u);
  const struct {
    fs::path path;
    const char* says;
  } cases[] = {
      {dir / "fifo", "not a script file"}, {"/dev/zero", "not a script file"},      {dir, "not a script file"},
      {dir / "big.script", "larger than"}, {dir / "missing.script", "cannot read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    try {
      LoadScript(c.path.string());
      ADD_FAILURE() << "loaded";
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cw::app
