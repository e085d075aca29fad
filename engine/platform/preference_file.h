#pragma once
// Where the preference store keeps its values between runs: one SQLite file in the data folder
// (preference_file.cpp), or the browser's IndexedDB (preference_file_web.cpp). Each writes its own
// warnings; none stops the game. For the store only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace cw::prefs {

// A stored value; monostate for a type the store does not write (it reads as the default).
using Value = std::variant<std::monostate, int64_t, std::string>;
using Values = std::map<std::string, Value, std::less<>>;
// Changes not yet written; nullopt deletes the key.
using Changes = std::map<std::string, std::optional<Value>, std::less<>>;

// Opens the store of the folder `dataDir` and reads what it holds into `values`, which must outlive
// it (a later save may read the file again into them). Returns where it lives, or empty when the
// values are kept in memory only.
std::string OpenStore(const std::string& dataDir, Values& values);
// Writes `changes` in one durable step, after deleting every key first when `clearAll`. False when
// they must be kept for the next save (the store is out of reach for now).
bool SaveStore(const Changes& changes, bool clearAll);
void CloseStore();

}  // namespace cw::prefs
