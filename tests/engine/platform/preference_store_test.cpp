#include "engine/platform/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// What the file itself holds, read with a connection of its own: key -> "int:N" or "text:S".
std::map<std::string, std::string> FileContents(const fs::path& file) {
  std::map<std::string, std::string> out;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);  // the store's writer may hold the file's lock for a moment
  sqlite3_stmt* st = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM prefs", -1, &st, nullptr), SQLITE_OK);
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    auto text = [&](int col) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, col))); };
    out[text(0)] = (text(1) == "integer" ? "int:" : "text:") + text(2);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// What the file holds once the store's writer has caught up with `expected` (or after 10 s).
std::map<std::string, std::string> FileSoonHolds(const fs::path& file,
                                                 const std::map<std::string, std::string>& expected) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::map<std::string, std::string> now = FileContents(file);
  for (; now != expected && std::chrono::steady_clock::now() < until; now = FileContents(file))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return now;
}

void ExecOnFile(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // sqlite3_open creates the file if it is absent, which the "foreign table" case below relies on
  // in its empty folder.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  PreferenceStoreTest() {
    char pattern[] = "/tmp/cw_prefs_XXXXXX";
    dir = mkdtemp(pattern);
    file = dir / PreferenceStore::kFileName;
  }
  ~PreferenceStoreTest() override {
    store.reset();
    fs::remove_all(dir);
  }
  void Reopen() {
    store.reset();
    store.emplace(dir.string());
  }

  fs::path dir, file;
  std::optional<PreferenceStore> store;
};

TEST_F(PreferenceStoreTest, ValuesReachTheFileOnSaveAndSurviveReopening) {
  store.emplace(dir.string());
  EXPECT_EQ(store->FilePath(), file.string());
  store->SetInt("level", 4);
  store->SetString("pattern1", "Brick");
  store->SetInt("gone", 1);
  EXPECT_EQ(store->GetInt("level", 1), 4);  // visible at once
  EXPECT_TRUE(FileContents(file).empty());  // on disk only after Save
  store->Save();
  store->DeleteKey("gone");
  store->Save();
  const std::map<std::string, std::string> saved{{"level", "int:4"}, {"pattern1", "text:Brick"}};
  EXPECT_EQ(FileSoonHolds(file, saved), saved);

  Reopen();
  EXPECT_EQ(store->GetInt("level", 1), 4);
  EXPECT_EQ(store->GetString("pattern1", "mat"), "Brick");
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->GetInt("gone", 7), 7);
}

// Stores in two folders open at once each keep their own values.
TEST_F(PreferenceStoreTest, TwoOpenStoresKeepTheirOwnValues) {
  const fs::path otherDir = dir / "other";
  store.emplace(dir.string());
  std::optional<PreferenceStore> other(std::in_place, otherDir.string());
  store->SetInt("level", 3);
  other->SetInt("level", 8);
  other->SetString("pattern1", "Stone");
  EXPECT_EQ(store->GetInt("level"), 3);
  EXPECT_FALSE(store->HasKey("pattern1"));
  store.reset();
  other.reset();
  EXPECT_EQ(FileContents(file), (std::map<std::string, std::string>{{"level", "int:3"}}));
  EXPECT_EQ(FileContents(otherDir / PreferenceStore::kFileName),
            (std::map<std::string, std::string>{{"level", "int:8"}, {"pattern1", "text:Stone"}}));
}

TEST_F(PreferenceStoreTest, MissingKeysAndValuesOfAnotherTypeReadAsTheDefault) {
  store.emplace(dir.string());
  store->SetString("level", "four");
  store->SetInt("pattern1", 3);
  store->Save();
  store.reset();
  ExecOnFile(file, "INSERT INTO prefs VALUES ('real', 1.5), ('blob', x'00ff'), ('null', NULL), ('huge', 9000000000)");
  store.emplace(dir.string());
  EXPECT_EQ(store->GetInt("missing", 5), 5);
  EXPECT_EQ(store->GetString("missing", "mat"), "mat");
  EXPECT_EQ(store->GetInt("level", 1), 1);
  EXPECT_EQ(store->GetString("pattern1", "mat"), "mat");
  for (const char* key : {"real", "blob", "null", "huge"}) {
    EXPECT_TRUE(store->HasKey(key)) << key;
    EXPECT_EQ(store->GetInt(key, -1), -1) << key;
    EXPECT_EQ(store->GetString(key, "d"), "d") << key;
  }
}

TEST_F(PreferenceStoreTest, DeleteAllClearsKeysOthersWroteToo) {
  store.emplace(dir.string());
  store->SetInt("level", 3);
  store->Save();
  store.reset();
  ExecOnFile(file, "INSERT INTO prefs VALUES ('otherPart', 'x')");
  store.emplace(dir.string());
  store->DeleteAll();
  store->SetInt("after", 1);
  EXPECT_FALSE(store->HasKey("otherPart"));
  store.reset();
  EXPECT_EQ(FileContents(file), (std::map<std::string, std::string>{{"after", "int:1"}}));
}

TEST_F(PreferenceStoreTest, UnreadableFileIsKeptAsideAndAFreshOneMade) {
  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"not a database",
       [&] { std::ofstream(file) << "these are not the bytes of a database, but they are precious"; }},
      {"damaged pages",
       [&] {
         store.emplace(dir.string());
         for (int i = 0; i < 500; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
         store.reset();
         ExecOnFile(file, "PRAGMA wal_checkpoint(TRUNCATE)");
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4096 + 10);
         const std::string junk(3000, '\x5a');
         f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
      {"foreign table", [&] { ExecOnFile(file, "CREATE TABLE prefs (id INTEGER PRIMARY KEY, note TEXT)"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.damage();
    std::ifstream in(file, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    LogCapture log;
    store.emplace(dir.string());
    EXPECT_EQ(log.Count("preference store"), 1);
    EXPECT_TRUE(log.Contains("kept it as"));
    int asides = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".corrupt-") == std::string::npos || name.ends_with("-wal") || name.ends_with("-shm")) continue;
      ++asides;
      std::ifstream kept(entry.path(), std::ios::binary);
      EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()) == before)
          << name << " differs from the file it was renamed from";
    }
    EXPECT_EQ(asides, 1);

    EXPECT_EQ(store->GetInt("key1", 9), 9);
    store->SetInt("level", 2);
    store.reset();
    EXPECT_EQ(FileContents(file), (std::map<std::string, std::string>{{"level", "int:2"}}));
  }
}

// A link at the store's name is set aside, not followed: followed, it would make the child's store
// outside the data folder, or write into another program's file.
TEST_F(PreferenceStoreTest, LinkAtTheStoresNameIsSetAsideNotFollowed) {
  const fs::path data = dir / "data", target = dir / "elsewhere" / "target.db", stored = data / file.filename();
  for (const bool targetExists : {false, true}) {
    SCOPED_TRACE(targetExists ? "a link to a file" : "a dangling link");
    fs::remove_all(dir);
    fs::create_directories(data);
    fs::create_directories(target.parent_path());
    if (targetExists) std::ofstream(target) << "another program's file";
    fs::create_symlink(target, stored);

    LogCapture log;
    store.emplace(data.string());
    EXPECT_TRUE(log.Contains("a link, not a file"));
    store->SetInt("level", 2);
    store.reset();
    EXPECT_EQ(fs::exists(target), targetExists);
    if (targetExists) {
      EXPECT_EQ(fs::file_size(target), std::string("another program's file").size());
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(stored)));
    EXPECT_EQ(FileContents(stored), (std::map<std::string, std::string>{{"level", "int:2"}}));
    int linksAside = 0;
    for (const auto& entry : fs::directory_iterator(data))
      linksAside += entry.is_symlink() && entry.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(linksAside, 1);
  }
}

TEST_F(PreferenceStoreTest, UnusableDataFolderGivesAStoreInMemory) {
  std::ofstream(dir / "plain-file") << "x";
  LogCapture log;
  store.emplace((dir / "plain-file" / "data").string());
  EXPECT_EQ(log.Count("preference store"), 1);
  EXPECT_TRUE(log.Contains("in memory"));
  EXPECT_EQ(store->FilePath(), "");
  store->SetInt("level", 6);
  store->Save();
  EXPECT_EQ(store->GetInt("level", 1), 6);
  EXPECT_EQ(log.Count("preference store"), 1);
}

// Another program holding the file (a second copy of the game, a backup tool): the child's
// progress is neither set aside nor lost, and a save never waits for the lock in the game's
// thread. Played in memory, saved once the file is free, over what the other program wrote.
TEST_F(PreferenceStoreTest, LockedFileIsKeptPlayedInMemoryAndSavedOnceFree) {
  struct Case {
    const char* name;
    bool lockAtOpen;  // else the lock is taken after a good open, during a save
  };
  for (const Case& c : {Case{"locked at open", true}, Case{"locked during a save", false}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    store.emplace(dir.string());
    store->SetInt("level", 5);
    store->SetString("pattern1", "Stripes");
    store.reset();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // At open, a lock that keeps readers out too; during a save, the writer's lock. Both write a
    // value of their own first.
    const char* lockSql = c.lockAtOpen ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT OR REPLACE INTO "
                                         "prefs VALUES ('other', 1); COMMIT; BEGIN EXCLUSIVE;"
                                       : "INSERT OR REPLACE INTO prefs VALUES ('other', 1); BEGIN IMMEDIATE;";
    const auto lock = [&] {
      ASSERT_EQ(sqlite3_exec(other, lockSql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    };
    LogCapture log;
    if (c.lockAtOpen) lock();
    store.emplace(dir.string());
    if (c.lockAtOpen) {
      EXPECT_TRUE(log.Contains("cannot open")) << "one clear line";
      EXPECT_EQ(store->GetInt("level", 1), 5) << "what the file holds is played with";
    } else {
      lock();
    }
    store->SetInt("level", 6);
    store->Save();
    EXPECT_EQ(store->GetInt("level", 1), 6);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Tried again, the file now free: the change, over what the other program wrote.
    const std::map<std::string, std::string> saved{
        {"level", "int:6"}, {"other", "int:1"}, {"pattern1", "text:Stripes"}};
    EXPECT_EQ(FileSoonHolds(file, saved), saved);
    store->SetInt("level", 7);
    store.reset();  // writes what is still pending
    for (const auto& entry : fs::directory_iterator(dir))
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    store.emplace(dir.string());
    EXPECT_EQ(store->GetInt("level", 1), 7);
    EXPECT_EQ(store->GetString("pattern1"), "Stripes");
    store.reset();
  }
}

// A lock still held when the game closes: the last changes cannot be kept, and the log says so; the
// file stays as the other program leaves it.
TEST_F(PreferenceStoreTest, LockHeldPastCloseLeavesTheFileAndSaysTheChangesAreLost) {
  store.emplace(dir.string());
  store->SetInt("level", 5);
  store.reset();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  store.emplace(dir.string());
  store->SetInt("level", 6);
  store->Save();
  store.reset();
  EXPECT_TRUE(log.Contains("cannot save to " + file.string())) << "names the file";
  EXPECT_TRUE(log.Contains("the last changes are lost"));
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(FileContents(file), (std::map<std::string, std::string>{{"level", "int:5"}}));
}

// Only what changed is written, and a raised value keeps the larger of the two: what another copy of
// the game wrote meanwhile stays.
TEST_F(PreferenceStoreTest, ASaveWritesOnlyWhatChangedAndNeverLowersARaisedValue) {
  store.emplace(dir.string());
  store->SetInt("level", 3);
  store->RaiseInt("levelUnlock", 3);
  store->RaiseInt("score", 4);
  store->Save();
  const std::map<std::string, std::string> first{{"level", "int:3"}, {"levelUnlock", "int:3"}, {"score", "int:4"}};
  ASSERT_EQ(FileSoonHolds(file, first), first);
  ExecOnFile(file, "INSERT OR REPLACE INTO prefs VALUES ('level', 9), ('levelUnlock', 9), ('score', 'text')");
  store->SetInt("level", 3);          // unchanged here: the other copy's value stays
  store->RaiseInt("levelUnlock", 4);  // raised here, but less than the other copy's
  store->RaiseInt("score", 5);        // over a value of another type
  store.reset();
  EXPECT_EQ(FileContents(file),
            (std::map<std::string, std::string>{{"level", "int:9"}, {"levelUnlock", "int:9"}, {"score", "int:5"}}));
  store.emplace(dir.string());
  store->RaiseInt("levelUnlock", 10);
  store.reset();
  EXPECT_EQ(FileContents(file)["levelUnlock"], "int:10");
}

// A full disk (here a file-size limit, in a child process so the limit stays there): the stored
// progress is read and kept as it is, nothing is set aside, and no start adds a file.
TEST_F(PreferenceStoreTest, FullDiskKeepsTheFileAndAddsNothing) {
  store.emplace(dir.string());
  store->SetInt("level", 7);
  store.reset();
  std::ifstream in(file, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  for (int start = 0; start < 2; ++start) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit none{0, 0};
      setrlimit(RLIMIT_FSIZE, &none);
      store.emplace(dir.string());
      const int level = store->GetInt("level", 1);
      store->SetInt("level", 8);
      store.reset();  // cannot write: the change is lost with the process, the file is not
      _exit(level == 7 ? 0 : 10 + level);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child read level " << WEXITSTATUS(status) - 10;
  }
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{PreferenceStore::kFileName});
  std::ifstream after(file, std::ios::binary);
  EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()) == before);
}

TEST(PreferenceStoreDefaults, DataFolderFollowsXdgThenHome) {
  // Copies the value, since setenv may invalidate the pointer from getenv, and keeps "not set"
  // apart from "set but empty".
  auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
  setenv("HOME", "/home/child", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(PreferenceStore::DefaultDataDir(), "/data/xdg/castlewright");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(PreferenceStore::DefaultDataDir(), "/home/child/.local/share/castlewright");
  // Puts both variables back for later tests in the same process, removing one that was not set
  // before.
  for (auto [name, value] : {std::pair{"XDG_DATA_HOME", xdg}, std::pair{"HOME", home}}) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
}

}  // namespace
}  // namespace cw
