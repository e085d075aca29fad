#pragma once
// The preference store: integer and string values by key, in one SQLite file in the data folder
// (default $XDG_DATA_HOME/castlewright, else ~/.local/share/castlewright).
//
// Changes are kept in memory until Save, which hands them over to be written in one transaction
// with synchronous writes and returns at once: a thread of the file's own writes them (the saves of
// a frame together), waiting there, never in a frame, for a lock another program holds. A crash
// leaves the record of one save or another, never a mix; closing the store (its destructor) writes
// what is left. Only the keys that changed are written, so a save never puts back a stale value
// over what another copy of the game stored meanwhile, and a raised integer (RaiseInt) never goes
// below what the file holds. Only a file SQLite finds is not a database, or damaged, and anything
// else than a file at its name (a link) are renamed aside (".corrupt-<date>-<time>") and a fresh
// one made. A file out of reach for writing (a full disk, a lock held elsewhere, no right to write)
// is never touched: its values are played with in memory and saved once it can be. An unusable data
// folder leaves an in-memory store. Each writes one warning; none stops the game. The application
// owns one store and hands it to what keeps values in it; main thread only.
#include <string>
#include <string_view>

#include "engine/platform/preference_file.h"

namespace cw {

class PreferenceStore {
 public:
  // The store file's name inside the data folder.
  static constexpr const char* kFileName = "preferences.db";
  // $XDG_DATA_HOME/castlewright, else $HOME/.local/share/castlewright.
  static std::string DefaultDataDir();

  // Opens the store in `dataDir` (empty: the default folder).
  explicit PreferenceStore(const std::string& dataDir = {});
  // Saves pending changes and closes the file.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The open file, or empty when the store is in memory only.
  const std::string& FilePath() const { return file_.path(); }

  // The value under `key`, or `defaultValue` when the key is missing or holds another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  // As SetInt, but the file keeps the larger of `value` and what it holds when the save is written.
  void RaiseInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  // Deletes every key, including those other parts of the game keep here.
  void DeleteAll();
  // Hands every change since the last Save over to be written in one durable transaction.
  void Save();

 private:
  // Only a value that differs from the one in memory is a change to write.
  void Put(std::string_view key, prefs::Value value, bool raise);

  prefs::Values values_;
  prefs::Changes pending_;
  bool clearAll_ = false;
  prefs::StoreFile file_;
};

}  // namespace cw
