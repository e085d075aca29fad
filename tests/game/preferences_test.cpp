#include "game/core/preferences.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/preference_store.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using Record = std::map<std::string, std::string>;

const Record kDefaults = {
    {"level", "1"},      {"levelUnlock", "1"},   {"score", "0"},        {"rateUs", "1"},
    {"control", "1"},    {"swordSelected", "1"}, {"sword1Unlock", "0"}, {"sword2Unlock", "0"},
    {"pattern1", "mat"}, {"pattern2", "mat"},    {"pattern3", "mat"},   {"pattern4", "mat"},
};

// A running preferences_probe: its standard input and output on pipes; as the user `uid` when
// given (a test run as root that needs file permissions to hold).
struct Probe {
  pid_t pid = -1;
  int in = -1, out = -1;
  std::string text;
  size_t asked = 0;

  Probe(const fs::path& dir, const char* mode, std::optional<uid_t> uid = std::nullopt) {
    int toChild[2], fromChild[2];
    EXPECT_EQ(pipe(toChild), 0);
    EXPECT_EQ(pipe(fromChild), 0);
    const std::string dirArg = dir.string();
    pid = fork();
    if (pid == 0) {
      // Only calls that are safe between fork and exec.
      dup2(toChild[0], STDIN_FILENO);
      dup2(fromChild[1], STDOUT_FILENO);
      for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
      if (uid && (setgid(*uid) != 0 || setuid(*uid) != 0)) _exit(126);
      const char* argv[] = {CW_PREFERENCES_PROBE, dirArg.c_str(), mode, nullptr};
      execv(CW_PREFERENCES_PROBE, const_cast<char**>(argv));
      _exit(127);
    }
    EXPECT_GT(pid, 0);
    close(toChild[0]);
    close(fromChild[1]);
    in = toChild[1];
    out = fromChild[0];
  }
  ~Probe() {
    if (in >= 0) close(in);
    if (out >= 0) close(out);
  }

  // Reads what is ready within `ms` milliseconds; false at end of output.
  bool ReadFor(int ms) {
    pollfd p{out, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return true;
    char buf[4096];
    const ssize_t n = read(out, buf, sizeof buf);
    if (n > 0) text.append(buf, static_cast<size_t>(n));
    return n > 0;
  }
  // Reads until the output holds `line` `count` times, or it ends, or 20 s pass.
  void ReadUntil(const std::string& line, size_t count = 1) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto seen = [&] {
      size_t n = 0;
      for (size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1))
        n += at == 0 || text[at - 1] == '\n';
      return n;
    };
    while (seen() < count && std::chrono::steady_clock::now() < until && ReadFor(100)) {
    }
    EXPECT_GE(seen(), count) << "no \"" << line << "\" from the probe in: " << text;
  }
  // Sends a command of the play mode and waits for its answer.
  void Ask(const std::string& command) {
    const std::string line = command + "\n";
    EXPECT_EQ(write(in, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    ReadUntil("done", ++asked);
  }
  // Ends its input, reads to the end of its output and waits for the exit; the wait status.
  int Finish() {
    if (in >= 0) close(in);
    in = -1;
    while (ReadFor(1000)) {
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }
};

// What a probe printed as key=value lines.
Record RecordIn(const std::string& text) {
  Record record;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) record[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return record;
}

// The stored progress keys, as a new process reads them.
Record ReadInNewProcess(const fs::path& dir) {
  Probe probe(dir, "read");
  const int status = probe.Finish();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return RecordIn(probe.text);
}

class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() {
    char pattern[] = "/tmp/cw_progress_XXXXXX";
    dir = mkdtemp(pattern);
    store_.emplace(dir.string());
  }
  ~PreferencesTest() override {
    Close();
    fs::remove_all(dir);
  }

  // The record, read from the store at the first use, as at the start of a run.
  Preferences& prefs() {
    if (!record_) record_.emplace(*store_);
    return *record_;
  }
  // Closes the store, as the end of a run does.
  void Close() {
    record_.reset();
    store_.reset();
  }

  // What the store holds, read by a new process once this run has closed it; the store is opened
  // again after, as a next run would.
  Record Stored() {
    Close();
    Record record = ReadInNewProcess(dir);
    store_.emplace(dir.string());
    return record;
  }

  fs::path dir;
  std::optional<PreferenceStore> store_;
  std::optional<Preferences> record_;
};

TEST_F(PreferencesTest, FirstRunWithAnEmptyStoreGivesTheDefaults) {
  const Preferences& p = prefs();
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.levelUnlock, 1);
  EXPECT_EQ(p.score, 0);
  EXPECT_EQ(p.rateUs, 1);
  EXPECT_EQ(p.control, 1);
  EXPECT_EQ(p.swordSelected, 1);
  EXPECT_EQ(p.sword1Unlock, 0);
  EXPECT_EQ(p.sword2Unlock, 0);
  for (const std::string& pattern : {p.pattern1, p.pattern2, p.pattern3, p.pattern4}) EXPECT_EQ(pattern, "mat");
  EXPECT_TRUE(Stored().empty());  // reading writes nothing
}

TEST_F(PreferencesTest, LevelSurvivesARestartAndNothingElseChanges) {
  prefs().Set(&Preferences::level, 4);
  Record expected = kDefaults;
  expected["level"] = "4";
  EXPECT_EQ(Stored(), expected);

  // The same within one process: a fresh record loads what the last run stored.
  record_.reset();
  EXPECT_EQ(prefs().level, 4);
  EXPECT_EQ(prefs().levelUnlock, 1);
}

TEST_F(PreferencesTest, ASetterStoresTheWholeRecord) {
  prefs().Set(&Preferences::pattern3, "Brick");
  Record expected = kDefaults;
  expected["pattern3"] = "Brick";
  EXPECT_EQ(Stored(), expected);

  // Assigning a field and saving does the same.
  prefs().levelUnlock = 3;
  prefs().Save();
  expected["levelUnlock"] = "3";
  EXPECT_EQ(Stored(), expected);
}

TEST_F(PreferencesTest, ResetDeletesEveryKeyOfTheStoreAndLoadsTheDefaults) {
  Preferences& p = prefs();
  p.Set(&Preferences::level, 7);
  p.Set(&Preferences::pattern2, "Stone");
  store_->SetString("adsConsent", "yes");  // kept by another part of the game
  store_->Save();
  p.Reset();
  EXPECT_FALSE(store_->HasKey("adsConsent"));
  EXPECT_FALSE(store_->HasKey("level"));
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.pattern2, "mat");
  EXPECT_TRUE(Stored().empty());
}

TEST_F(PreferencesTest, StoredValuesOfTheWrongTypeReadAsDefaults) {
  store_->SetString("level", "4");
  store_->SetInt("pattern1", 2);
  store_->SetInt("levelUnlock", 5);
  store_->Save();
  const Preferences& p = prefs();
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.pattern1, "mat");
  EXPECT_EQ(p.levelUnlock, 5);
}

// A writer setting Level and Pattern1 in a tight loop is killed at random moments. Each time, a new
// process must find the whole record of one Save: every key present, Pattern1 matching the level
// (or the level before it, between the two setters), and nothing lost that the file had held.
// Two copies of the game on one store: what one stores is not undone by the other, which saves only
// what it changed itself, and the highest open level never goes down.
TEST_F(PreferencesTest, AnotherGamesProgressIsKept) {
  prefs().Set(&Preferences::level, 7);
  prefs().Set(&Preferences::levelUnlock, 7);
  Close();

  Probe other(dir, "play");
  other.ReadUntil("ready");
  EXPECT_EQ(RecordIn(other.text)["levelUnlock"], "7");
  // This one finishes levels 7 and 8 and papers a wall; the other then picks level 3, and finishes it.
  store_.emplace(dir.string());
  prefs().Set(&Preferences::levelUnlock, 8);
  prefs().Set(&Preferences::levelUnlock, 9);
  prefs().Set(&Preferences::pattern1, "WallStars");
  Close();
  other.Ask("level 3");
  other.Ask("unlock 8");
  EXPECT_EQ(other.Finish(), 0);

  Record expected = kDefaults;
  expected["level"] = "3";
  expected["levelUnlock"] = "9";
  expected["pattern1"] = "WallStars";
  EXPECT_EQ(ReadInNewProcess(dir), expected);
}

// A store the game cannot open for writing is read as well as it can be: when nothing may read it
// (another program's exclusive lock), or its write-ahead log cannot be read (no index beside it, in a
// folder the game may not write), the record read is older than the file's last commit. Once the
// file is free, only what the child changed is written: the newer levels stay open.
TEST_F(PreferencesTest, AStaleReadNeverWritesBackOlderProgress) {
  const fs::path file = dir / PreferenceStore::kFileName, readOnly = dir / "read-only";
  constexpr auto kReadable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec;
  sqlite3* other = nullptr;
  // Level 7 stored, then a last commit that opens level 8 and papers a wall, and stays in the
  // write-ahead log.
  auto openLevel8 = [&](const char* lockFirst) {
    for (const char* side : {"", "-wal", "-shm"}) fs::remove(file.string() + side);
    Close();
    store_.emplace(dir.string());
    prefs().Set(&Preferences::level, 7);
    prefs().Set(&Preferences::levelUnlock, 7);
    Close();
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    const std::string sql = std::string(lockFirst) +
                            "PRAGMA wal_autocheckpoint=0; BEGIN; UPDATE prefs SET value = 8 WHERE key = 'levelUnlock'; "
                            "UPDATE prefs SET value = 'WallStars' WHERE key = 'pattern1'; COMMIT;";
    ASSERT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
  };
  struct Case {
    const char* name;
    std::function<fs::path()> hold;  // makes the fault; returns the data folder to play in
    std::function<void()> free;
    bool otherUser = false;  // the fault needs file permissions to hold
  };
  const Case cases[] = {
      {"locked, read as its main file alone",
       [&] {
         openLevel8("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
         return dir;
       },
       [&] { sqlite3_close(std::exchange(other, nullptr)); }},
      {"a log without its index, in a read-only folder",
       [&] {
         openLevel8("");
         fs::create_directories(readOnly);
         for (const char* side : {"", "-wal"}) {
           const fs::path copy = readOnly / (file.filename().string() + side);
           fs::copy_file(file.string() + side, copy);
           fs::permissions(copy,
                           fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
         }
         sqlite3_close(std::exchange(other, nullptr));
         fs::permissions(dir, kReadable);
         fs::permissions(readOnly, kReadable & ~fs::perms::owner_write);
         return readOnly;
       },
       [&] { fs::permissions(readOnly, fs::perms::all); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    const fs::path data = c.hold();
    // Root may write anywhere: the probe plays as nobody then.
    const std::optional<uid_t> nobody = c.otherUser && getuid() == 0 ? std::optional<uid_t>(65534) : std::nullopt;
    Probe game(data, "play", nobody);
    game.ReadUntil("ready");
    EXPECT_EQ(RecordIn(game.text)["levelUnlock"], "7") << "the fault is not made: the read is up to date";
    game.Ask("level 3");
    c.free();
    EXPECT_EQ(game.Finish(), 0);
    Record expected = kDefaults;
    expected["level"] = "3";
    expected["levelUnlock"] = "8";
    expected["pattern1"] = "WallStars";
    EXPECT_EQ(ReadInNewProcess(data), expected);
  }
}

TEST_F(PreferencesTest, KilledWriterLeavesACompleteRecordOfOneSave) {
  prefs().Set(&Preferences::level, 1);
  prefs().Set(&Preferences::pattern1, "p1");
  record_.reset();
  Close();

  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> killAfterMs(0, 25);
  int lastLevel = 1;
  for (int run = 0; run < 60; ++run) {
    SCOPED_TRACE(::testing::Message() << "run " << run);
    Probe writer(dir, "write");
    while (writer.text.find('\n') == std::string::npos && writer.ReadFor(5000)) {
    }
    ASSERT_NE(writer.text.find('\n'), std::string::npos) << "the writer never saved";
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs(random));
    while (std::chrono::steady_clock::now() < until) writer.ReadFor(1);
    kill(writer.pid, SIGKILL);
    const int status = writer.Finish();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // The last level the writer reported was in the file.
    const std::string done = writer.text.substr(0, writer.text.find_last_of('\n'));
    const int reported = std::stoi(done.substr(done.find_last_of('\n') + 1));

    Record record = ReadInNewProcess(dir);
    ASSERT_EQ(record.size(), 12u);
    const int level = std::stoi(record["level"]);
    EXPECT_GE(level, reported);
    EXPECT_GT(level, lastLevel);
    EXPECT_TRUE(record["pattern1"] == "p" + std::to_string(level) ||
                record["pattern1"] == "p" + std::to_string(level - 1))
        << "level " << level << " with pattern1 " << record["pattern1"];
    for (const auto& [key, value] : kDefaults) {
      if (key == "level" || key == "pattern1") continue;
      EXPECT_EQ(record[key], value) << key;
    }
    lastLevel = level;
  }
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace cw
