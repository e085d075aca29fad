#include "engine/platform/preference_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"

namespace cw::prefs {
namespace {

namespace fs = std::filesystem;

constexpr int kStartWaitMs = 2000;  // how long a start waits for a lock held elsewhere
constexpr int kReadWaitMs = 200;    // then for a read of a file out of reach for writing
// The writer thread waits this long for a lock at each try, and tries again after a pause.
constexpr int kTryWaitMs = 1000;
constexpr auto kRetryPause = std::chrono::seconds(1);
constexpr auto kCloseWait = std::chrono::seconds(2);  // how long a close waits for the last try
// The saves of one frame come one after another: the first waits this long for the rest.
constexpr auto kGather = std::chrono::milliseconds(20);

// What is waiting to be written.
struct Batch {
  Changes changes;
  bool clearAll = false;

  bool empty() const { return changes.empty() && !clearAll; }
  // Lays later changes over these.
  void Add(const Changes& later, bool laterClears) {
    if (laterClears) {
      changes.clear();
      clearAll = true;
    }
    for (const auto& [key, change] : later) changes.insert_or_assign(key, change);
  }
};

}  // namespace

// The open store file and the thread that writes it.
struct Keeper {
  std::string path;
  // The connection: the main thread's while opening, then the writer's alone.
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* raise = nullptr;
  sqlite3_stmt* erase = nullptr;
  bool saveWarned = false;  // the writer's

  // Shared with the writer, under `lock`.
  std::mutex lock;
  std::condition_variable wake;
  Batch queued;
  bool closing = false;
  std::chrono::steady_clock::time_point closeBy;
  std::vector<std::string> warnings;  // for the main thread to write to the log
  std::thread writer;

  ~Keeper() {
    Stop();
    CloseDb();
  }

  void CloseDb() {
    for (sqlite3_stmt* st : {upsert, raise, erase}) sqlite3_finalize(st);
    sqlite3_close(db);
    upsert = raise = erase = nullptr;
    db = nullptr;
  }
  // Has the writer write what is queued, and waits for it to end.
  void Stop() {
    if (!writer.joinable()) return;
    {
      const std::lock_guard hold(lock);
      closing = true;
      closeBy = std::chrono::steady_clock::now() + kCloseWait;
    }
    wake.notify_one();
    writer.join();
  }
};

namespace {

// Writes the writer's warnings to the log; on the main thread, which the log belongs to.
void PostWarnings(Keeper& f) {
  std::vector<std::string> warnings;
  {
    const std::lock_guard hold(f.lock);
    warnings.swap(f.warnings);
  }
  for (const std::string& w : warnings) Warn(w);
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

// Opens (creating if needed) and checks the file, then loads every value into `values`. False with
// `error` set and `damaged` telling whether the file itself is bad (as opposed to out of reach for now).
bool OpenDb(Keeper& s, Values& values, std::string& error, bool& damaged, int waitMs) {
  damaged = false;
  auto fail = [&](int rc) {
    error = s.db ? sqlite3_errmsg(s.db) : "out of memory";
    damaged = IsDamage(rc) || IsDamage(s.db ? sqlite3_extended_errcode(s.db) : 0);
    s.CloseDb();
    return false;
  };
  int rc = sqlite3_open_v2(s.path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
  if (!LoadValues(s.db, values, rc)) {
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
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&s.upsert, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
      // The larger of the two integers; a value of another type is replaced.
      {&s.raise,
       "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, max(?2, ifnull((SELECT value FROM prefs WHERE key = ?1 "
       "AND typeof(value) = 'integer'), ?2)))"},
      {&s.erase, "DELETE FROM prefs WHERE key = ?1"},
  };
  for (const auto& [st, sql] : statements)
    if ((rc = sqlite3_prepare_v2(s.db, sql, -1, st, nullptr)) != SQLITE_OK) return fail(rc);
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
bool TryOpen(Keeper& s, Values& values, std::string& error, bool& damaged, int waitMs) {
  const SideFiles sides(s.path);
  if (OpenDb(s, values, error, damaged, waitMs)) return true;
  sides.RemoveNewEmpty();
  return false;
}

// Reads what a file out of reach for writing holds, without changing it (nor its folder); false
// when even that fails. When nothing may read it, its main file is read as it is, without the last
// commits still in its write-ahead log: the record may be older than the file's.
bool ReadOnly(const std::string& path, Values& values) {
  const SideFiles sides(path);
  const std::string immutable = "file:" + path + "?immutable=1";
  for (const auto& [name, flags] :
       {std::pair{path, SQLITE_OPEN_READONLY}, std::pair{immutable, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}}) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db, kReadWaitMs);
    const bool read = rc == SQLITE_OK && LoadValues(db, values, rc);
    sqlite3_close(db);
    sides.RemoveNewEmpty();
    if (read) return true;
  }
  values.clear();
  return false;
}

// Renames the store and its side files to "<file>.corrupt-<date>-<time>"; returns the new name or empty.
std::string SetAside(const std::string& path) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string aside = path + ".corrupt-" + stamp;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
    aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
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

// Writes `batch` in one transaction, opening the file first if it was out of reach; on the writer
// thread. False with `error` set when the file is out of reach (still, or again).
bool Write(Keeper& f, const Batch& batch, int waitMs, std::string& error) {
  if (!f.db) {
    // What the file holds now is not read into the game, which plays on with what it read at the
    // start: only the changes are written, over what is there.
    Values now;
    bool damaged = false;
    if (!TryOpen(f, now, error, damaged, waitMs)) return false;
  }
  sqlite3_busy_timeout(f.db, waitMs);
  bool ok = Exec(f.db, "BEGIN IMMEDIATE");
  if (ok && batch.clearAll) ok = Exec(f.db, "DELETE FROM prefs");
  for (const auto& [key, change] : batch.changes) {
    if (!ok) break;
    ok = !change.value ? Bind(f.erase, key, nullptr) : Bind(change.raise ? f.raise : f.upsert, key, &*change.value);
  }
  ok = ok && Exec(f.db, "COMMIT");
  if (!ok) {
    error = sqlite3_errmsg(f.db);
    Exec(f.db, "ROLLBACK");
  }
  return ok;
}

// The writer thread: writes what is queued, waiting for a lock held elsewhere and trying again
// until it is written; at close, tries once more and then gives up.
void WriteQueued(Keeper& f) {
  std::unique_lock hold(f.lock);
  for (;;) {
    f.wake.wait(hold, [&] { return f.closing || !f.queued.empty(); });
    if (f.queued.empty()) return;
    if (!f.closing) f.wake.wait_for(hold, kGather, [&] { return f.closing; });
    const bool last = f.closing;
    // The last try waits for what is left of the close's time.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(f.closeBy - std::chrono::steady_clock::now());
    const int waitMs = last ? static_cast<int>(std::max<int64_t>(left.count(), 0)) : kTryWaitMs;
    Batch batch = std::exchange(f.queued, {});
    hold.unlock();
    std::string error;
    const bool written = Write(f, batch, waitMs, error);
    hold.lock();
    if (written) continue;
    // Kept for the next try, under what was queued meanwhile.
    batch.Add(f.queued.changes, f.queued.clearAll);
    f.queued = std::move(batch);
    if (last) {
      f.warnings.push_back(
          fmt::format("preference store: cannot save to {} ({}); the last changes are lost", f.path, error));
      return;
    }
    if (!f.saveWarned)
      f.warnings.push_back(fmt::format("preference store: cannot save to {} yet ({}); trying again", f.path, error));
    f.saveWarned = true;
    f.wake.wait_for(hold, kRetryPause, [&] { return f.closing; });
  }
}

// Opens the file of `s.path`, setting aside one that cannot be read; false when the values can
// only be kept in memory.
bool OpenFile(Keeper& s, Values& values) {
  std::error_code ec;
  const fs::file_status at = fs::symlink_status(s.path, ec);
  std::string error;
  bool damaged = false;
  if (fs::is_symlink(at)) {
    // Followed, it could put the store anywhere, or read someone else's file.
    error = "a link, not a file";
    damaged = true;
  } else if (TryOpen(s, values, error, damaged, kStartWaitMs)) {
    return true;
  } else if (!fs::exists(at)) {
    // Nothing stored yet: play in memory and try again on Save.
    std::error_code ignored;
    fs::remove(s.path, ignored);
    Warn(fmt::format("preference store: cannot create {} ({}); progress is kept in memory and saved when it can be",
                     s.path, error));
    return true;
  }
  if (!damaged) {
    // A full disk, a lock held elsewhere, no right to write: the file is the child's progress, so it
    // stays as it is; its values are played with in memory and saving is tried again later.
    const bool read = ReadOnly(s.path, values);
    Warn(fmt::format("preference store: cannot open {} for writing ({}); {}, saved when it can be", s.path, error,
                     read ? "playing with the progress it holds" : "progress is kept in memory"));
    return true;
  }
  const std::string aside = SetAside(s.path);
  std::string freshError;
  if (aside.empty() || !TryOpen(s, values, freshError, damaged, kStartWaitMs)) {
    Warn(fmt::format("preference store: cannot open {} ({}); progress is kept in memory only", s.path, error));
    return false;
  }
  Warn(fmt::format("preference store: {} could not be read ({}); kept it as {} and started a fresh store", s.path,
                   error, aside));
  return true;
}

}  // namespace

StoreFile::StoreFile(const std::string& dataDir, Values& values) {
  values.clear();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir)) {
    Warn(fmt::format("preference store: cannot use the data folder {} ({}); progress is kept in memory only", dataDir,
                     ec ? ec.message() : "not a folder"));
    return;
  }
  auto keeper = std::make_unique<Keeper>();
  keeper->path = (fs::path(dataDir) / PreferenceStore::kFileName).string();
  if (!OpenFile(*keeper, values)) return;
  keeper->writer = std::thread(WriteQueued, std::ref(*keeper));
  path_ = keeper->path;
  keeper_ = std::move(keeper);
}

void StoreFile::Save(const Changes& changes, bool clearAll) {
  Keeper* f = keeper_.get();
  if (!f) return;  // in memory only: nothing to write to
  PostWarnings(*f);
  {
    const std::lock_guard hold(f->lock);
    f->queued.Add(changes, clearAll);
  }
  f->wake.notify_one();
}

StoreFile::~StoreFile() {
  if (!keeper_) return;
  keeper_->Stop();
  PostWarnings(*keeper_);
}

}  // namespace cw::prefs
