#include "engine/platform/preference_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/core/log.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// A stored value; monostate for a type this store does not write (it reads as the default).
using Value = std::variant<std::monostate, int64_t, std::string>;

struct Store {
  bool open = false;
  sqlite3* db = nullptr;  // null: in memory only
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  std::string path;
  std::map<std::string, Value, std::less<>> values;
  std::map<std::string, std::optional<Value>, std::less<>> pending;  // nullopt: delete the key
  bool clearAll = false;
  bool saveWarned = false;

  ~Store() { CloseDb(); }

  void Forget() {
    path.clear();
    values.clear();
    pending.clear();
    clearAll = false;
    saveWarned = false;
  }

  void CloseDb() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    sqlite3_close(db);
    upsert = erase = nullptr;
    db = nullptr;
  }
};

Store& TheStore() {
  static Store store;
  return store;
}

Store& Opened() {
  Store& s = TheStore();
  if (!s.open) PreferenceStore::Open();
  return s;
}

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Opens (creating if needed) and checks the file, then loads every value. False with `error` set.
bool TryOpen(Store& s, const std::string& path, std::string& error) {
  auto fail = [&] {
    error = s.db ? sqlite3_errmsg(s.db) : "out of memory";
    s.CloseDb();
    return false;
  };
  if (sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return fail();
  sqlite3_busy_timeout(s.db, 2000);

  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return fail();
  const bool stepped = sqlite3_step(check) == SQLITE_ROW;
  const auto* verdict = stepped ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
  const bool healthy = verdict && std::string_view(verdict) == "ok";
  sqlite3_finalize(check);
  if (!stepped) return fail();
  if (!healthy) {
    s.CloseDb();
    error = "failed its integrity check";
    return false;
  }

  if (!Exec(s.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"))
    return fail();
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(s.db, "SELECT key, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) return fail();
  s.values.clear();
  int rc;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    if (!key) continue;
    Value& v = s.values[key];
    if (sqlite3_column_type(all, 1) == SQLITE_INTEGER)
      v = static_cast<int64_t>(sqlite3_column_int64(all, 1));
    else if (sqlite3_column_type(all, 1) == SQLITE_TEXT)
      v = std::string(reinterpret_cast<const char*>(sqlite3_column_text(all, 1)));
  }
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) return fail();

  // Only a file known to be ours is changed: WAL makes a commit one synchronous append, and a crash
  // mid-write leaves the last commit intact.
  if (!Exec(s.db, "PRAGMA journal_mode=WAL") || !Exec(s.db, "PRAGMA synchronous=FULL")) return fail();
  if (sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)", -1, &s.upsert, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?", -1, &s.erase, nullptr) != SQLITE_OK)
    return fail();
  return true;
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

void Put(std::string_view key, Value value) {
  Store& s = Opened();
  s.values.insert_or_assign(std::string(key), value);
  s.pending.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace

std::string PreferenceStore::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return (fs::path(xdg) / "castlewright").string();
  const char* home = std::getenv("HOME");
  return (fs::path(home && *home ? home : ".") / ".local" / "share" / "castlewright").string();
}

void PreferenceStore::Open(const std::string& dataDir) {
  Close();
  Store& s = TheStore();
  s.Forget();
  s.open = true;
  const std::string dir = dataDir.empty() ? DefaultDataDir() : dataDir;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    Warn(fmt::format("preference store: cannot use the data folder {} ({}); progress is kept in memory only", dir,
                     ec ? ec.message() : "not a folder"));
    return;
  }
  const std::string path = (fs::path(dir) / kFileName).string();
  std::string error;
  if (TryOpen(s, path, error)) {
    s.path = path;
    return;
  }
  if (!fs::exists(path)) {
    Warn(fmt::format("preference store: cannot create {} ({}); progress is kept in memory only", path, error));
    return;
  }
  const std::string aside = SetAside(path);
  std::string freshError;
  if (aside.empty() || !TryOpen(s, path, freshError)) {
    Warn(fmt::format("preference store: cannot open {} ({}); progress is kept in memory only", path, error));
    return;
  }
  s.path = path;
  Warn(fmt::format("preference store: {} could not be read ({}); kept it as {} and started a fresh store", path, error,
                   aside));
}

void PreferenceStore::Close() {
  Store& s = TheStore();
  if (!s.open) return;
  Save();
  s.CloseDb();
  s.open = false;
}

std::string PreferenceStore::FilePath() {
  return Opened().path;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  Store& s = Opened();
  auto it = s.values.find(key);
  if (it == s.values.end() || !std::holds_alternative<int64_t>(it->second)) return defaultValue;
  const int64_t v = std::get<int64_t>(it->second);
  const bool fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  return fits ? static_cast<int>(v) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  Store& s = Opened();
  auto it = s.values.find(key);
  if (it == s.values.end() || !std::holds_alternative<std::string>(it->second)) return std::string(defaultValue);
  return std::get<std::string>(it->second);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Put(key, int64_t{value});
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) {
  return Opened().values.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  Store& s = Opened();
  if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
  s.pending.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
  Store& s = Opened();
  s.values.clear();
  s.pending.clear();
  s.clearAll = true;
}

void PreferenceStore::Save() {
  Store& s = Opened();
  if (s.pending.empty() && !s.clearAll) return;
  if (!s.db) {
    s.pending.clear();
    s.clearAll = false;
    return;
  }
  bool ok = Exec(s.db, "BEGIN IMMEDIATE");
  if (ok && s.clearAll) ok = Exec(s.db, "DELETE FROM prefs");
  for (const auto& [key, value] : s.pending) {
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
    return;
  }
  s.pending.clear();
  s.clearAll = false;
}

}  // namespace cw
