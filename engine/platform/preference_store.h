#pragma once
// The preference store: integer and string values by key, in one SQLite file in the data folder
// (default $XDG_DATA_HOME/castlewright, else ~/.local/share/castlewright).
//
// Changes are kept in memory until Save, which hands them over to be written in one transaction
// with synchronous writes and returns at once: a thread of the file's own writes them (the saves of
// a frame together), waiting there, never in a frame, for a lock another program holds. A crash
// leaves the record of one save or another, never a mix; Close writes what is left. Only the keys
// that changed are written, so a save never puts back a stale value over what another copy of the
// game stored meanwhile, and a raised integer (RaiseInt) never goes below what the file holds.
// Only a file SQLite finds is not a database, or damaged, and anything else than a file at its
// name (a link) are renamed aside (".corrupt-<date>-<time>") and a fresh one made. A file out of
// reach for writing (a full disk, a lock held elsewhere, no right to write) is never touched: its
// values are played with in memory and saved once it can be. An unusable data folder leaves an
// in-memory store. Each writes one warning; none stops the game. Class-wide, main thread only.
#include <string>
#include <string_view>

namespace cw {

class PreferenceStore {
 public:
  // The store file's name inside the data folder.
  static constexpr const char* kFileName = "preferences.db";

  // Opens the store in `dataDir` (empty: the default folder), closing any open one. Without a call,
  // the first use opens the default folder.
  static void Open(const std::string& dataDir = {});
  // Saves pending changes and closes the file; the next use opens the default folder again.
  static void Close();
  // $XDG_DATA_HOME/castlewright, else $HOME/.local/share/castlewright.
  static std::string DefaultDataDir();
  // The open file, or empty when the store is in memory only.
  static std::string FilePath();

  // The value under `key`, or `defaultValue` when the key is missing or holds another type.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  // As SetInt, but the file keeps the larger of `value` and what it holds when the save is written.
  static void RaiseInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Deletes every key, including those other parts of the game keep here.
  static void DeleteAll();
  // Hands every change since the last Save over to be written in one durable transaction.
  static void Save();
};

}  // namespace cw
