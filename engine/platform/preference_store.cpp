#include "engine/platform/preference_store.h"

#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/platform/preference_file.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using prefs::Value;

struct Store {
  bool open = false;
  std::string path;
  prefs::Values values;
  prefs::Changes pending;
  bool clearAll = false;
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

// Only a value that differs from the one in memory is a change to write.
void Put(std::string_view key, Value value, bool raise = false) {
  Store& s = Opened();
  auto it = s.values.find(key);
  if (it != s.values.end() && it->second == value) return;
  s.values.insert_or_assign(std::string(key), value);
  s.pending.insert_or_assign(std::string(key), prefs::Change{std::move(value), raise});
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
  s = Store{};
  s.open = true;
  s.path = prefs::OpenStore(dataDir.empty() ? DefaultDataDir() : dataDir, s.values);
}

void PreferenceStore::Close() {
  Store& s = TheStore();
  if (!s.open) return;
  Save();
  prefs::CloseStore();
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

void PreferenceStore::RaiseInt(std::string_view key, int value) {
  Put(key, int64_t{value}, true);
}

bool PreferenceStore::HasKey(std::string_view key) {
  return Opened().values.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  Store& s = Opened();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.pending.insert_or_assign(std::string(key), prefs::Change{});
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
  prefs::SaveStore(s.pending, s.clearAll);
  s.pending.clear();
  s.clearAll = false;
}

}  // namespace cw
