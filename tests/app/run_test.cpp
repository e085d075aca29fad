// Runs the game in-process on fixture scenes: exit codes, script waits and expectations, logs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/boot.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/pointer_handler.h"

namespace cw::app {
namespace {

// Logs "tick N R" every 0.25 s (R from the world's seeded randomness) and "ready" once at readyAt.
class Ticker : public Component {
 public:
  float readyAt = 1;
  static void Describe(TypeBuilder<Ticker>& t) {
    t.Field("readyAt", &Ticker::readyAt);
    t.Operation("Tick", &Ticker::Tick);
    t.Operation("Ready", &Ticker::Ready);
    t.Operation("Say", &Ticker::Say);
  }
  void Start() override {
    InvokeRepeating("Tick", 0.25f, 0.25f);
    Invoke("Ready", readyAt);
  }
  // The count is printed before it grows, so the first line is "tick 0". The random number makes
  // two logs differ as soon as the seed or the order of draws differs.
  void Tick() { Logf("tick {} {}", ticks_++, world().random().Range(0, 1000)); }
  void Ready() { Log("ready"); }
  void Say(std::string text) { Log(text); }

 private:
  int ticks_ = 0;
};

// Logs each change of a named axis: "H = 0.5".
class AxisLog : public Component {
 public:
  std::string axis;
  static void Describe(TypeBuilder<AxisLog>& t) { t.Field("axis", &AxisLog::axis); }
  // Compares with the value of the frame before, so a held axis gives one line, not one per frame.
  void Update() override {
    const float v = world().input().GetAxis(axis);
    if (v != last_) Logf("{} = {}", axis, v);
    last_ = v;
  }

 private:
  // Starts at 0, so an axis at rest logs nothing: "H = 0" appears only after the axis has been
  // away from 0.
  float last_ = 0;
};

// Logs the pointer events its object receives: "down Icon", "drop Icon on Spot", ...
class PointerLog : public Component, public PointerHandler {
 public:
  void OnPointerDown(const PointerEvent&) override { Logf("down {}", gameObject().name()); }
  void OnPointerUp(const PointerEvent&) override { Logf("up {}", gameObject().name()); }
  void OnPointerClick(const PointerEvent&) override { Logf("click {}", gameObject().name()); }
  void OnBeginDrag(const PointerEvent&) override { Logf("begin-drag {}", gameObject().name()); }
  void OnDrop(const PointerEvent& e) override {
    // A drop may come without a dragged object; it is then logged as "nothing".
    Logf("drop {} on {}", e.dragged ? e.dragged->name() : "nothing", gameObject().name());
  }
};

// Gives each test a folder of its own and a way to run the whole game inside the test process.
// Play writes a script into that folder and passes it to Run, which parses the arguments, plays
// the game and keeps the exit code's messages in err_. Runs within one test share the data folder,
// so what one run stores the next one finds.
class AppRun : public ::testing::Test {
 protected:
  void SetUp() override {
    Registry::Add<Ticker>("AppTestTicker");
    Registry::Add<PointerLog>("AppTestPointerLog");
    Registry::Add<AxisLog>("AppTestAxisLog");
    // Per process: other build folders may run these tests at the same time.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           fmt::format("app_{}_{}", ::testing::UnitTest::GetInstance()->current_test_info()->name(), getpid());
    // Process numbers come round again, so a folder of the same name may be left from an earlier
    // run; its stored settings would leak into this test.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path) << text;
    return path;
  }

  static std::string Read(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Runs headless on the fixture scenes with `args` after the program name; stderr in err_.
  int Run(std::vector<std::string> args) {
    AppOptions options;
    std::optional<Script> script;
    // Put in front of the caller's arguments. The data folder is not cleared between runs; only
    // SetUp and TearDown remove it.
    args.insert(args.begin(), {"castlewright", "--headless", "--data-dir", (dir_ / "data").string()});
    std::ostringstream out, err;
    // A returned code means that the start ends here, as for --help or a bad option. No value
    // means that the options are complete and the game is to be run.
    if (std::optional<int> code = ReadLaunch(args, options, script, out, err)) {
      out_ = out.str();
      err_ = err.str();
      return *code;
    }
    WorldOptions world;
    world.contentDir = CW_FIXTURES_DIR "/app";
    // From here on only err is collected: out_ keeps what an earlier ReadLaunch left in it.
    const int code = RunGame(options, script, world, err);
    err_ = err.str();
    return code;
  }

  // Plays `script` on a fixture scene (`scene` empty: the one the script's header names).
  int Play(const std::string& script, std::vector<std::string> more = {}, const std::string& scene = "Ticker") {
    // The file name is fixed, so the tests can look for "s.script:2:" in the messages. A second
    // Play in the same test overwrites the script.
    std::vector<std::string> args{"--script", Write("s.script", script)};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    args.insert(args.end(), more.begin(), more.end());
    return Run(args);
  }

  std::filesystem::path dir_;
  std::string out_, err_;
};

TEST_F(AppRun, ScriptOutcomes) {
  const struct {
    const char* script;
    std::vector<std::string> args;
    int code;
    const char* err;  // expected in stderr
  } cases[] = {
      {"wait 1\nexpect-active Clock true\nexpect-active /Panel/Button false\n", {}, 0, ""},
      {"wait-log ready 5\n", {}, 0, ""},
      {"# too early\nwait-log ready 1\n",
       {},
       1,
       "s.script:2: wait-log ready 1: no log line contained \"ready\" within 1 s"},
      // a line that matched once is used up
      {"wait-log ready\nwait-log ready 3\n", {}, 1, "s.script:2:"},
      // the time limit ends a plain wait quietly, but a wait-log still waiting fails
      {"wait 100\nexpect-active Nobody true\n", {"--quit-after", "2"}, 0, ""},
      {"wait-log ready\n",
       {"--quit-after", "1"},
       1,
       "the game ended (it quit, or --quit-after) before a log line contained \"ready\""},
      {"expect-active Button true\n",
       {},
       1,
       "s.script:1: expect-active Button true: '/Panel/Button' is not active: '/Panel' is hidden"},
      {"expect-active Nobody false\n", {}, 1, "no object named 'Nobody'"},
      {"expect-active Twin true\n", {}, 1, "2 objects are named 'Twin' (/Twin, /Holder/Twin); give a path"},
      {"expect-active /Holder/Twin true\n", {}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // Play fills err_ before the comparison, so the text shown on a failure belongs to this run.
    EXPECT_EQ(Play(c.script, c.args), c.code) << err_;
    // An empty expected text is found in any output, so the passing cases check only the exit
    // code.
    EXPECT_NE(err_.find(c.err), std::string::npos) << err_;
  }
}

// Success is seen through the log: the short 0.1 s waits pass only if the event reached the object
// promptly. The refusals check that a command names the full path of what it cannot touch and the
// reason, be it hidden, covered, not interactable or out of view. Press and release on the same
// Icon must add up to a click.
TEST_F(AppRun, PointerCommandsGoThroughTheUi) {
  const struct {
    const char* script;
    int code;
    const char* err;
  } cases[] = {
      {"tap btnPlay\nwait-log play 0.1\n", 0, ""},
      {"tap btnLocked\n", 1, "s.script:1: tap btnLocked: cannot touch '/Canvas/btnLocked': not interactable"},
      {"tap btnHidden\n", 1, "cannot touch '/Canvas/pnHidden/btnHidden': hidden"},
      {"tap btnUnder\n", 1, "cannot touch '/Canvas/btnUnder': covered by /Canvas/Cover"},
      {"press Icon\nwait-log \"down Icon\" 0.1\nexpect-active Icon true\nrelease Icon\nwait-log \"click Icon\" 0.1\n",
       0, ""},
      {"release Icon\n", 1, "the finger is not down"},
      {"drag Icon to Spot\nwait-log \"begin-drag Icon\" 0.1\nwait-log \"drop Icon on Spot\" 0.1\n", 0, ""},
      {"drag Icon to btnHidden\n", 1, "'/Canvas/pnHidden/btnHidden' is not on a shown canvas"},
      // scene objects are aimed at through the main camera
      {"drag Icon to Ahead\nwait-log \"drop Icon on Ahead\" 0.1\n", 0, ""},
      {"tap Ahead\nwait-log \"click Ahead\" 0.1\n", 0, ""},
      {"tap Blocked\n", 1, "cannot touch '/Blocked': covered by /Shield"},
      {"drag Icon to Behind\n", 1, "'/Behind' is not in view of the main camera"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Play(c.script, {}, "Buttons"), c.code) << err_;
    EXPECT_NE(err_.find(c.err), std::string::npos) << err_;
  }
}

// The axis H is watched through its logged changes. In the last case exit code 1 is the success:
// the axis is still at -0.5 after 1 s, so no "H = 0" line comes and the wait-log runs out.
TEST_F(AppRun, KeysAndAxesReachTheGame) {
  const struct {
    const char* script;
    int code;
  } cases[] = {
      // keys reach the on-screen stick through the keyboard path
      {"key right down\nwait-log \"H = 1\" 0.1\nkey right up\nwait-log \"H = 0\" 0.1\n", 0},
      {"axis H -0.5\nwait-log \"H = -0.5\" 0.1\n", 0},
      // a set axis holds until changed
      {"axis H -0.5\nwait 1\nwait-log \"H = 0\" 1\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Play(c.script, {}, "Buttons"), c.code) << err_;
  }
}

// Two runs of one script write separate logs, which must agree in every byte: times, tick counts
// and random numbers alike.
TEST_F(AppRun, SameScriptGivesTheSameLogBytes) {
  const std::string script = "wait-log ready\nwait 2.3\nexpect-active Clock true\n";
  ASSERT_EQ(Play(script, {"--log", (dir_ / "a.log").string()}), 0) << err_;
  ASSERT_EQ(Play(script, {"--log", (dir_ / "b.log").string()}), 0) << err_;
  const std::string a = Read((dir_ / "a.log").string());
  EXPECT_EQ(a, Read((dir_ / "b.log").string()));

  // Every line is "<seconds with 3 decimals>TAB<text>".
  EXPECT_NE(a.find("\tready\n"), std::string::npos) << a;
  std::istringstream lines(a);
  int count = 0;
  // The count grows once per line read, after that line has been checked.
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(\d+\.\d{3}\t.*)"))) << line;
  // Keeps the loop above from passing on an empty or very short log. At four ticks a second the
  // 2.3 s wait alone brings about nine lines, and the ticks before "ready" come on top.
  EXPECT_GT(count, 10);
}

TEST_F(AppRun, QuitAfterEndsAHeadlessRun) {
  // Frames of 0.25 s: ticks fall on frames, and the run stops with the frame that reaches 2 s.
  const std::string log = (dir_ / "q.log").string();
  ASSERT_EQ(Run({"--scene", "Ticker", "--frame-time", "0.25", "--quit-after", "2", "--log", log}), 0) << err_;
  const std::string text = Read(log);
  // Six intervals of 0.25 s lie between tick 0 and tick 6, so tick 0 falls at 0.500 and tick 6 at
  // 2.000. The blank after the number keeps "tick 6" from matching "tick 60".
  EXPECT_NE(text.find("2.000\ttick 6 "), std::string::npos) << text;
  // Tick 7 would be due at 2.250, one frame after the end.
  EXPECT_EQ(text.find("tick 7 "), std::string::npos) << text;

  // 0: start up, load the scene, run no frame (start-up benchmarks).
  ASSERT_EQ(Run({"--scene", "Ticker", "--quit-after", "0", "--log", log}), 0) << err_;
  // The run uses the same log path as the one before, so this also shows that the file is started
  // afresh and not appended to.
  EXPECT_EQ(Read(log).find("tick"), std::string::npos);
}

TEST_F(AppRun, ShotWritesAPngIntoTheShotsFolderOnly) {
  const std::filesystem::path shots = dir_ / "shots";
  // Neither the shots folder nor its menu subfolder exists yet; the run has to create both.
  ASSERT_EQ(Play("wait 0.1\nshot menu/first.png\n", {"--shots", shots.string()}, "Buttons"), 0) << err_;
  // A PNG file starts with one byte that is not text, followed by the letters PNG, hence the
  // offset of 1.
  EXPECT_EQ(Read((shots / "menu/first.png").string()).substr(1, 3), "PNG");
  // Without --shots nothing is drawn and shot is skipped.
  ASSERT_EQ(Play("shot second.png\n", {}, "Buttons"), 0) << err_;
  // A relative path, so this looks in the working directory of the test process.
  EXPECT_FALSE(std::filesystem::exists("second.png"));
}

// Here code 1 comes from a failed expect-pref. Its message quotes the stored value, which proves
// that the level given to the first run outlived it.
TEST_F(AppRun, LevelIsStoredAndReadBackByLaterRuns) {
  ASSERT_EQ(Play("expect-pref level 3\nexpect-pref pattern1 mat\n", {"--level", "3"}), 0) << err_;
  // A later run on the same data folder, without --level, finds it on disk.
  EXPECT_EQ(Play("expect-pref level 4\n"), 1);
  EXPECT_NE(err_.find("'level' is 3"), std::string::npos) << err_;
  EXPECT_EQ(Play("expect-pref nosuchkey 1\n"), 1);
  EXPECT_NE(err_.find("nothing is stored under 'nosuchkey'"), std::string::npos) << err_;
}

// Settings come from three places, and the command line wins. In the second case the header asks
// for Buttons but the command line gives Ticker, where Clock is found. In the third, progress
// stores level 3 and --level 5 replaces it. An empty scene makes Play leave out --scene, so that
// the header's own scene counts.
TEST_F(AppRun, ScriptHeaderSetsTheGameUpUnderTheCommandLine) {
  const struct {
    const char* script;
    std::vector<std::string> args;
    const char* scene;  // given on the command line, or empty
  } cases[] = {
      {"# args: --scene Buttons\nexpect-active btnPlay true\n", {}, ""},
      {"# args: --scene Buttons\n# args: --level 4\nexpect-active Clock true\nexpect-pref level 4\n", {}, "Ticker"},
      {"# progress: levelUnlock 2\n# progress: pattern1 \"Blue stripes\"\n# progress: level 3\n"
       "expect-pref levelUnlock 2\nexpect-pref pattern1 \"Blue stripes\"\nexpect-pref level 5\n",
       {"--level", "5"},
       "Ticker"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Play(c.script, c.args, c.scene), 0) << err_;
  }

  // Without --data-dir a script plays on a fresh store of its own, never the player's.
  const std::filesystem::path home = dir_ / "home";
  // Points the user's data folder into the test folder, so that the check below can tell whether
  // the run touched it. The variable holds for the whole process and is therefore unset after the
  // run.
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  AppOptions options;
  std::optional<Script> script;
  std::ostringstream out, err;
  const std::string file = Write("own.script", "# progress: levelUnlock 7\nexpect-pref levelUnlock 7\n");
  // Calls ReadLaunch directly because Run would add --data-dir. No returned code means that the
  // launch goes on.
  ASSERT_FALSE(
      ReadLaunch({"castlewright", "--headless", "--scene", "Ticker", "--script", file}, options, script, out, err));
  WorldOptions world;
  world.contentDir = CW_FIXTURES_DIR "/app";
  EXPECT_EQ(RunGame(options, script, world, err), 0) << err.str();
  unsetenv("XDG_DATA_HOME");
  // The folder was never created, so the script's progress went to another store.
  EXPECT_FALSE(std::filesystem::exists(home / "castlewright"));

  // A bad option in the header names the script's line; a bad progress line stops the parse.
  EXPECT_EQ(Play("wait 1\n# args: --level eleven\n", {}, ""), 2);
  // The faulty header stands on the second line of the script, after a command, and is still read
  // as a header.
  EXPECT_NE(err_.find("s.script:2: # args: --level"), std::string::npos) << err_;
  EXPECT_EQ(Play("# progress: levelUnlock\n", {}, ""), 2);
  EXPECT_NE(err_.find("s.script:1: malformed"), std::string::npos) << err_;
}

TEST_F(AppRun, StoredQualityIsReadAtStartUnderTheCommandLine) {
  {
    // The same folder that Run passes as --data-dir. The store is closed at the end of this block,
    // before the game opens the folder itself.
    PreferenceStore store((dir_ / "data").string());
    store.SetString("Quality", "ultra");
  }
  // The warning goes to the engine's log, so it is counted here and not searched for in err_.
  LogCapture log;
  ASSERT_EQ(Run({"--scene", "Ticker", "--quit-after", "0"}), 0) << err_;
  EXPECT_EQ(log.Count("the stored setting Quality is 'ultra'"), 1);
  // Without this the second count would still include the first run's warning.
  log.Clear();
  ASSERT_EQ(Run({"--scene", "Ticker", "--quit-after", "0", "--quality", "low"}), 0) << err_;
  // With --quality given, the stored value is not mentioned at all, although it is still "ultra".
  EXPECT_EQ(log.Count("Quality"), 0);
}

// Each case must end with code 2 and a message that names the option at fault. The numbers cover
// values out of range, text, fractions, hexadecimal, stray blanks, nan and inf. 4294967297 is one
// more than 32 bits can count, so a parser that wrapped round would take that size for 1x1. On
// Linux /dev/full opens normally and refuses every write, which tests a failure after the log was
// opened.
TEST_F(AppRun, BadStartExitsTwoSayingWhatToGive) {
  const struct {
    std::vector<std::string> args;
    const char* err;
    const char* warning;  // the engine's warning with the reason, once; or empty
  } cases[] = {
      {{"--bogus"}, "--bogus", ""},
      {{"--level", "11"}, "--level: 11 is out of range: give a level from 1 to 10", ""},
      {{"--level", "0"}, "--level: 0 is out of range", ""},
      {{"--level", "three"}, "--level: 'three' is not a number: give a level from 1 to 10", ""},
      {{"--level", "2.5"}, "--level: '2.5' is not a whole number", ""},
      {{"--size", "12x"}, "--size", ""},
      {{"--size", "0x600"}, "--size", ""},
      {{"--ads", "maybe"}, "--ads", ""},
      {{"--platform", "windows"}, "--platform", ""},
      {{"--frame-time", "0"}, "--frame-time: 0 is out of range: give seconds from 0.0001 to 1", ""},
      {{"--quit-after", "-1"}, "--quit-after: -1 is out of range", ""},
      {{"--quit-after", "soon"}, "--quit-after: 'soon' is not a number: give seconds from 0 to 86400", ""},
      {{"--quit-after", "nan"}, "--quit-after: 'nan' is not a number", ""},
      {{"--quit-after", "inf"}, "--quit-after: 'inf' is not a number", ""},
      {{"--quit-after", "1e300"}, "--quit-after: 1e300 is out of range", ""},
      {{"--quit-after", "-5"}, "--quit-after: -5 is out of range", ""},
      {{"--frame-time", "nan"}, "--frame-time: 'nan' is not a number", ""},
      {{"--level", "0x3"}, "--level: '0x3' is not a number", ""},
      {{"--level", " 3"}, "--level: ' 3' is not a number", ""},
      {{"--size", "4294967297x1"}, "--size", ""},
      {{"--size", " 1280x720"}, "--size", ""},
      {{"--size", "1280x720 "}, "--size", ""},
      {{"--size", "1280x+720"}, "--size", ""},
      {{"--script", "/no/such/file.script"}, "--script", ""},
      {{"--scene", "NoSuchScene"}, "cannot open the first scene \"NoSuchScene\"", "NoSuchScene.json"},
      {{"--scene", "Broken"}, "cannot open the first scene \"Broken\"", "readyAtt"},
      {{"--scene", "Ticker", "--log", "/no/such/dir/x.log"}, "cannot write the log file", ""},
      {{"--scene", "Ticker", "--log", "/dev/full"},
       "cannot write the log file /dev/full (No space left on device): give --log a file that can be written",
       ""},
      {{"--scene", "Ticker", "--size", "16384x16384", "--shots", (dir_ / "shots").string()},
       "--size 16384x16384: a frame that size drawn offscreen takes about 11.8 GB, more than the",
       ""},
      {{"--promo-feed", "http://exa mple.com/feed.xml"},
       "--promo-feed: 'http://exa mple.com/feed.xml' is not a whole address (Bad hostname): give an http or https "
       "address",
       ""},
      {{"--promo-feed", "http://[::1/feed.xml"}, "(Bad IPv6 address)", ""},
      {{"--promo-feed", "http://:8080/feed.xml"}, "(No host part in the URL)", ""},
      {{"--promo-feed", "http://127.0.0.1:99999/feed.xml"}, "(Port number was not", ""},
      {{"--promo-feed", "file:///etc/passwd"}, "'file:///etc/passwd' is not http or https", ""},
  };
  for (const auto& c : cases) {
    // The first and last arguments are enough to tell the cases apart in a failure.
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    // New for each case, so that a warning is counted only for the run that caused it.
    LogCapture log;
    EXPECT_EQ(Run(c.args), 2);
    EXPECT_NE(err_.find(c.err), std::string::npos) << err_;
    if (*c.warning) {
      // The reason is told once, by the warning; the last line says what failed.
      EXPECT_EQ(log.Count(c.warning), 1);
      EXPECT_EQ(err_.find(c.warning), std::string::npos) << err_;
    }
  }
}

// The first command is valid, so a script that was parsed while playing would already have started
// the game. The missing log file shows that the whole script is read first.
TEST_F(AppRun, BadScriptExitsTwoBeforeThePlayStarts) {
  const std::string log = (dir_ / "never.log").string();
  EXPECT_EQ(Play("wait 1\nfly away\n", {"--log", log}), 2);
  EXPECT_NE(err_.find("s.script:2: unknown command 'fly'"), std::string::npos) << err_;
  EXPECT_FALSE(std::filesystem::exists(log));
}

TEST_F(AppRun, HelpAndVersionExitZero) {
  EXPECT_EQ(Run({"--help"}), 0);
  // Help goes to the output stream, not the error stream; Run keeps it because ReadLaunch ends the
  // start with a code.
  EXPECT_NE(out_.find("--script FILE"), std::string::npos) << out_;
  EXPECT_NE(out_.find("Scripted play in the README"), std::string::npos) << out_;
  EXPECT_EQ(Run({"--version"}), 0);
}

}  // namespace
}  // namespace cw::app
