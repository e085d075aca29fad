/*
 * Reads are answered from a map in memory, filled once when the file is opened. Setters and
 * deletes change that map at once and note the same change in a pending list, so a read sees a
 * change before it is saved. Save passes the list and the clear flag to the file, then resets
 * both.
 */
#include "engine/platform/preference_store.h"

#include <cstdlib>
#include <filesystem>
#include <limits>

namespace cw {

namespace fs = std::filesystem;
using prefs::Value;

std::string PreferenceStore::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return (fs::path(xdg) / "castlewright").string();
  const char* home = std::getenv("HOME");
  return (fs::path(home && *home ? home : ".") / ".local" / "share" / "castlewright").string();
}

// file_ fills values_ while it is being constructed, so values_ must stay declared before it.
PreferenceStore::PreferenceStore(const std::string& dataDir)
    : file_(dataDir.empty() ? DefaultDataDir() : dataDir, values_) {}

PreferenceStore::~PreferenceStore() {
  Save();
}

void PreferenceStore::Put(std::string_view key, Value value, bool raise) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(std::string(key), value);
  // The value is moved only here, after the map has taken its copy. One change is kept per key:
  // setting 3 and then 5 before a save writes just 5.
  pending_.insert_or_assign(std::string(key), prefs::Change{std::move(value), raise});
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int64_t>(it->second)) return defaultValue;
  const int64_t v = std::get<int64_t>(it->second);
  // A stored 2147483648 does not fit an int and gives the default instead of wrapping to a
  // negative number.
  const bool fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  return fits ? static_cast<int>(v) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::string(defaultValue);
  return std::get<std::string>(it->second);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Put(key, int64_t{value}, false);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value), false);
}

void PreferenceStore::RaiseInt(std::string_view key, int value) {
  Put(key, int64_t{value}, true);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  pending_.insert_or_assign(std::string(key), prefs::Change{});
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  // Earlier changes would be wiped anyway. Set a, DeleteAll, set b: the next save clears
  // everything, then writes only b.
  pending_.clear();
  clearAll_ = true;
}

void PreferenceStore::Save() {
  if (pending_.empty() && !clearAll_) return;
  file_.Save(pending_, clearAll_);
  pending_.clear();
  clearAll_ = false;
}

}  // namespace cw
