#include "game/core/preferences.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/preference_store.h"

extern char** environ;

namespace cw {
namespace {

namespace fs = std::filesystem;
using Record = std::map<std::string, std::string>;

const Record kDefaults = {
    {"level", "1"},      {"levelUnlock", "1"},   {"score", "0"},        {"rateUs", "1"},
    {"control", "1"},    {"swordSelected", "1"}, {"sword1Unlock", "0"}, {"sword2Unlock", "0"},
    {"pattern1", "mat"}, {"pattern2", "mat"},    {"pattern3", "mat"},   {"pattern4", "mat"},
};

// A running preferences_probe with its standard output on a pipe.
struct Probe {
  pid_t pid = -1;
  int out = -1;
  std::string text;

  Probe(const fs::path& dir, const char* mode) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string dirArg = dir.string();
    char* argv[] = {const_cast<char*>(CW_PREFERENCES_PROBE), dirArg.data(), const_cast<char*>(mode), nullptr};
    EXPECT_EQ(posix_spawn(&pid, CW_PREFERENCES_PROBE, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out = fds[0];
  }
  ~Probe() {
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
  // Reads to the end and waits for the exit; the wait status.
  int Finish() {
    while (ReadFor(1000)) {
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }
};

// The stored progress keys, as a new process reads them.
Record ReadInNewProcess(const fs::path& dir) {
  Probe probe(dir, "read");
  const int status = probe.Finish();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  Record record;
  std::istringstream lines(probe.text);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) record[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return record;
}

class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() {
    char pattern[] = "/tmp/cw_progress_XXXXXX";
    dir = mkdtemp(pattern);
    PreferenceStore::Open(dir.string());
    Preferences::DropInstance();
  }
  ~PreferencesTest() override {
    Preferences::DropInstance();
    PreferenceStore::Close();
    fs::remove_all(dir);
  }

  fs::path dir;
};

TEST_F(PreferencesTest, FirstRunWithAnEmptyStoreGivesTheDefaults) {
  const Preferences& p = Preferences::Instance();
  EXPECT_EQ(p.Level(), 1);
  EXPECT_EQ(p.LevelUnlock(), 1);
  EXPECT_EQ(p.Score(), 0);
  EXPECT_EQ(p.RateUs(), 1);
  EXPECT_EQ(p.Control(), 1);
  EXPECT_EQ(p.SwordSelected(), 1);
  EXPECT_EQ(p.Sword1Unlock(), 0);
  EXPECT_EQ(p.Sword2Unlock(), 0);
  for (const std::string& pattern : {p.Pattern1(), p.Pattern2(), p.Pattern3(), p.Pattern4()}) EXPECT_EQ(pattern, "mat");
  EXPECT_TRUE(ReadInNewProcess(dir).empty());  // reading writes nothing
}

TEST_F(PreferencesTest, LevelSurvivesARestartAndNothingElseChanges) {
  Preferences::Instance().SetLevel(4);
  Record expected = kDefaults;
  expected["level"] = "4";
  EXPECT_EQ(ReadInNewProcess(dir), expected);

  // The same within one process: a fresh record loads what the last run stored.
  PreferenceStore::Close();
  PreferenceStore::Open(dir.string());
  Preferences::DropInstance();
  EXPECT_EQ(Preferences::Instance().Level(), 4);
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 1);
}

TEST_F(PreferencesTest, EverySetterWritesTheWholeRecordAndFlushes) {
  Preferences::Instance().SetPattern3("Brick");
  Record expected = kDefaults;
  expected["pattern3"] = "Brick";
  EXPECT_EQ(ReadInNewProcess(dir), expected);

  // Assigning a field and saving does the same.
  Preferences::Instance()._levelUnlock = 3;
  Preferences::Instance().Save();
  expected["levelUnlock"] = "3";
  EXPECT_EQ(ReadInNewProcess(dir), expected);
}

TEST_F(PreferencesTest, ResetDeletesEveryKeyOfTheStoreAndLoadsTheDefaults) {
  Preferences& p = Preferences::Instance();
  p.SetLevel(7);
  p.SetPattern2("Stone");
  PreferenceStore::SetString("adsConsent", "yes");  // kept by another part of the game
  PreferenceStore::Save();
  p.Reset();
  EXPECT_FALSE(PreferenceStore::HasKey("adsConsent"));
  EXPECT_FALSE(PreferenceStore::HasKey("level"));
  EXPECT_EQ(p.Level(), 1);
  EXPECT_EQ(p.Pattern2(), "mat");
  EXPECT_TRUE(ReadInNewProcess(dir).empty());
}

TEST_F(PreferencesTest, StoredValuesOfTheWrongTypeReadAsDefaults) {
  PreferenceStore::SetString("level", "4");
  PreferenceStore::SetInt("pattern1", 2);
  PreferenceStore::SetInt("levelUnlock", 5);
  PreferenceStore::Save();
  const Preferences& p = Preferences::Instance();
  EXPECT_EQ(p.Level(), 1);
  EXPECT_EQ(p.Pattern1(), "mat");
  EXPECT_EQ(p.LevelUnlock(), 5);
}

// A writer setting Level and Pattern1 in a tight loop is killed at random moments. Each time, a new
// process must find the whole record of one Save: every key present, Pattern1 matching the level
// (or the level before it, between the two setters), and nothing lost that a setter had returned from.
TEST_F(PreferencesTest, KilledWriterLeavesACompleteRecordOfOneSave) {
  Preferences::Instance().SetLevel(1);
  Preferences::Instance().SetPattern1("p1");
  Preferences::DropInstance();
  PreferenceStore::Close();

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

    // The last level the writer reported had both its saves returned.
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
