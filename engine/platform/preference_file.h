#pragma once
// Where the preference store keeps its values between runs: one SQLite file in the data folder
// (preference_file.cpp), or the browser's IndexedDB (preference_file_web.cpp). Each writes its own
// warnings; none stops the game. For the store only, on its thread.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace cw::prefs {

// A stored value; monostate for a type the store does not write (it reads as the default).
using Value = std::variant<std::monostate, int64_t, std::string>;
using Values = std::map<std::string, Value, std::less<>>;
// One change not yet written.
struct Change {
  std::optional<Value> value;  // nullopt deletes the key
  // An integer that never goes down: written as the larger of it and the integer kept there, which
  // another copy of the game may have raised meanwhile.
  bool raise = false;
};
using Changes = std::map<std::string, Change, std::less<>>;

// What a store keeps its values in: the file and its writer thread, or the browser's store.
struct Keeper;

// One open store's place between runs.
class StoreFile {
 public:
  // Opens the store of the folder `dataDir` and reads what it holds into `values`.
  StoreFile(const std::string& dataDir, Values& values);
  // Writes what is still to be written (waiting a little for a lock held elsewhere), then closes.
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // Where the values live, or empty when they are kept in memory only.
  const std::string& path() const { return path_; }
  // Takes `changes` to be written in one durable step, after deleting every key first when
  // `clearAll`, and returns at once: each save is written in the order given, now or later (the
  // file's keeper writes on a thread of its own, where it waits for a lock held elsewhere). Only
  // what is given is written: a key left out keeps what is stored, whoever stored it.
  void Save(const Changes& changes, bool clearAll);

 private:
  std::string path_;
  std::unique_ptr<Keeper> keeper_;  // null: in memory only
};

}  // namespace cw::prefs
