#include "engine/platform/preference_file.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"

namespace cw::prefs {
namespace {

namespace fs = std::filesystem;

struct File {
  sqlite3* db = nullptr;  // null: in memory only
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  std::string path;
  Values* values = nullptr;  // the store's values, read into on open
  bool saveWarned = false;
  bool retry = false;  // the file holds progress but could not be opened for writing: try again on Save

  ~File() { CloseDb(); }

  void CloseDb() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    sqlite3_close(db);
    upsert = erase = nullptr;
    db = nullptr;
  }
};

File& TheFile() {
  static File file;
  return file;
}

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLite's verdict that a file is not a store or is damaged; every other failure (a full disk, a
// lock held elsewhere, no right to write) leaves the file as it is.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Reads every value of an open connection into `values`; false with the result code in `rc`.
bool LoadValues(sqlite3* db, Values& values, int& rc) {
  sqlite3_stmt* all = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all, nullptr);
  if (rc != SQLITE_OK) return false;
  values.clear();
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    if (!key) continue;
    Value& v = values[key];
    if (sqlite3_column_type(all, 1) == SQLITE_INTEGER)
      v = static_cast<int64_t>(sqlite3_column_int64(all, 1));
    else if (sqlite3_column_type(all, 1) == SQLITE_TEXT)
      v = std::string(reinterpret_cast<const char*>(sqlite3_column_text(all, 1)));
  }
  sqlite3_finalize(all);
  return rc == SQLITE_DONE;
}

// Opens (creating if needed) and checks the file, then loads every value. False with `error` set
// and `damaged` telling whether the file itself is bad (as opposed to out of reach for now).
bool OpenDb(File& s, const std::string& path, std::string& error, bool& damaged, int waitMs) {
  damaged = false;
  auto fail = [&](int rc) {
    error = s.db ? sqlite3_errmsg(s.db) : "out of memory";
    damaged = IsDamage(rc) || IsDamage(s.db ? sqlite3_extended_errcode(s.db) : 0);
    s.CloseDb();
    return false;
  };
  int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(s.db, waitMs);

  sqlite3_stmt* check = nullptr;
  if ((rc = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check);
  const auto* verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
  const bool healthy = verdict && std::string_view(verdict) == "ok";
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail(rc);
  if (!healthy) {
    s.CloseDb();
    error = "failed its integrity check";
    damaged = true;
    return false;
  }

  if ((rc = sqlite3_exec(s.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                         nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc);
  if (!LoadValues(s.db, *s.values, rc)) {
    // A table of that name with other columns is not our store either.
    const bool foreign = (rc & 0xff) == SQLITE_ERROR;
    fail(rc);
    damaged = damaged || foreign;
    return false;
  }

  // Only a file known to be ours is changed: WAL makes a commit one synchronous append, and a crash
  // mid-write leaves the last commit intact.
  if ((rc = sqlite3_exec(s.db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_exec(s.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc);
  if ((rc = sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)", -1, &s.upsert,
                               nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?", -1, &s.erase, nullptr)) != SQLITE_OK)
    return fail(rc);
  sqlite3_busy_timeout(s.db, 2000);  // the saves that follow wait as long as a start does
  return true;
}

// Side files that SQLite may make while trying a file: those that were not there before and are
// still empty afterwards are removed, so that tries on a full disk leave nothing behind.
class SideFiles {
 public:
  explicit SideFiles(const std::string& path) {
    for (const char* side : {"-wal", "-shm", "-journal"})
      if (!fs::exists(path + side)) absent_.push_back(path + side);
  }
  void RemoveNewEmpty() const {
    std::error_code ignored;
    for (const std::string& side : absent_)
      if (fs::exists(side) && fs::file_size(side, ignored) == 0) fs::remove(side, ignored);
  }

 private:
  std::vector<std::string> absent_;
};

// `waitMs`: how long to wait for a lock held elsewhere.
bool TryOpen(File& s, const std::string& path, std::string& error, bool& damaged, int waitMs = 2000) {
  const SideFiles sides(path);
  if (OpenDb(s, path, error, damaged, waitMs)) return true;
  sides.RemoveNewEmpty();
  return false;
}

// Reads what a file out of reach for writing holds, without changing it (nor its folder); false
// when even that fails.
bool ReadOnly(File& s, const std::string& path) {
  const SideFiles sides(path);
  const std::string immutable = "file:" + path + "?immutable=1";
  for (const auto& [name, flags] :
       {std::pair{path, SQLITE_OPEN_READONLY}, std::pair{immutable, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}}) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db, 200);
    const bool read = rc == SQLITE_OK && LoadValues(db, *s.values, rc);
    sqlite3_close(db);
    sides.RemoveNewEmpty();
    if (read) return true;
  }
  s.values->clear();
  return false;
}

// The changes not yet written, laid over values just read from the file.
void ApplyPending(Values& values, const Changes& changes, bool clearAll) {
  if (clearAll) values.clear();
  for (const auto& [key, value] : changes) {
    if (value)
      values.insert_or_assign(key, *value);
    else if (auto it = values.find(key); it != values.end())
      values.erase(it);
  }
}

// Renames the store and its side files to "<file>.corrupt-<date>-<time>"; returns the new name or empty.
std::string SetAside(const std::string& path) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string aside = path + ".corrupt-" + stamp;
  for (int n = 2; fs::exists(aside); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) return {};
  // A stale write-ahead log must not be replayed into the fresh file.
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    std::error_code ignored;
    if (fs::exists(path + side)) fs::rename(path + side, aside + side, ignored);
  }
  return aside;
}

bool Bind(sqlite3_stmt* st, std::string_view key, const Value* value) {
  sqlite3_reset(st);
  if (sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) != SQLITE_OK) return false;
  if (value) {
    const int rc = std::holds_alternative<int64_t>(*value)
                       ? sqlite3_bind_int64(st, 2, std::get<int64_t>(*value))
                       : sqlite3_bind_text(st, 2, std::get<std::string>(*value).c_str(), -1, SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) return false;
  }
  return sqlite3_step(st) == SQLITE_DONE;
}

}  // namespace

std::string OpenStore(const std::string& dataDir, Values& values) {
  File& s = TheFile();
  s.CloseDb();
  s = File{};
  s.values = &values;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir)) {
    Warn(fmt::format("preference store: cannot use the data folder {} ({}); progress is kept in memory only", dataDir,
                     ec ? ec.message() : "not a folder"));
    return {};
  }
  const std::string path = (fs::path(dataDir) / PreferenceStore::kFileName).string();
  const bool existed = fs::exists(path);
  std::string error;
  bool damaged = false;
  if (TryOpen(s, path, error, damaged)) return s.path = path;
  if (!existed) {
    // Nothing stored yet: play in memory and try again on Save.
    std::error_code ignored;
    fs::remove(path, ignored);
    s.retry = true;
    Warn(fmt::format("preference store: cannot create {} ({}); progress is kept in memory and saved when it can be",
                     path, error));
    return s.path = path;
  }
  if (!damaged) {
    // A full disk, a lock held elsewhere, no right to write: the file is the child's progress, so it
    // stays as it is; its values are played with in memory and saving is tried again later.
    const bool read = ReadOnly(s, path);
    s.retry = true;
    Warn(fmt::format("preference store: cannot open {} for writing ({}); {}, saved when it can be", path, error,
                     read ? "playing with the progress it holds" : "progress is kept in memory"));
    return s.path = path;
  }
  const std::string aside = SetAside(path);
  std::string freshError;
  if (aside.empty() || !TryOpen(s, path, freshError, damaged)) {
    Warn(fmt::format("preference store: cannot open {} ({}); progress is kept in memory only", path, error));
    return {};
  }
  Warn(fmt::format("preference store: {} could not be read ({}); kept it as {} and started a fresh store", path, error,
                   aside));
  return s.path = path;
}

bool SaveStore(const Changes& changes, bool clearAll) {
  File& s = TheFile();
  if (!s.db && s.retry) {
    // The file was out of reach: open it again, keeping what was changed meanwhile on top.
    std::string error;
    bool damaged = false;
    // A short wait: the file is known to be out of reach, and a save must not hold the game up.
    if (TryOpen(s, s.path, error, damaged, 200)) {
      s.retry = false;
    } else if (!s.saveWarned) {
      Warn(fmt::format("preference store: cannot save to {} yet ({})", s.path, error));
      s.saveWarned = true;
    }
    ApplyPending(*s.values, changes, clearAll);
    if (!s.db) return false;
  }
  if (!s.db) return true;  // in memory only: nothing to write to
  bool ok = Exec(s.db, "BEGIN IMMEDIATE");
  if (ok && clearAll) ok = Exec(s.db, "DELETE FROM prefs");
  for (const auto& [key, value] : changes) {
    if (!ok) break;
    ok = value ? Bind(s.upsert, key, &*value) : Bind(s.erase, key, nullptr);
  }
  ok = ok && Exec(s.db, "COMMIT");
  if (!ok) {
    // Keep the changes pending: the next Save tries again.
    const std::string error = sqlite3_errmsg(s.db);
    Exec(s.db, "ROLLBACK");
    if (!s.saveWarned) Warn(fmt::format("preference store: cannot save to {} ({})", s.path, error));
    s.saveWarned = true;
    return false;
  }
  return true;
}

void CloseStore() {
  TheFile().CloseDb();
}

}  // namespace cw::prefs
