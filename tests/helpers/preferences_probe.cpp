// Child process of the progress-store tests: a second copy of the game on the same store.
//   preferences_probe DIR write   sets Level and Pattern1 in a tight loop until killed, printing
//                                 each level once the file holds it;
//   preferences_probe DIR read    prints every stored progress key as key=value, in key order;
//   preferences_probe DIR play    prints them too, then "ready", then follows the commands of its
//                                 standard input, one a line, each answered "done": "level N" and
//                                 "unlock N" set Level and LevelUnlock as the game does; at the end
//                                 of its input it closes the store and exits.
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/platform/preference_store.h"
#include "game/core/preferences.h"

namespace {

using cw::Preferences;
using cw::PreferenceStore;

void Print(const std::string& line) {
  const std::string out = line + "\n";
  if (write(STDOUT_FILENO, out.data(), out.size()) < 0) _exit(3);
}

void PrintRecord(const PreferenceStore& store) {
  for (const char* key :
       {"level", "levelUnlock", "score", "rateUs", "control", "swordSelected", "sword1Unlock", "sword2Unlock"}) {
    if (store.HasKey(key)) Print(std::string(key) + "=" + std::to_string(store.GetInt(key, -1)));
  }
  for (const char* key : {"pattern1", "pattern2", "pattern3", "pattern4"})
    if (store.HasKey(key)) Print(std::string(key) + "=" + store.GetString(key, "?"));
}

// The level the file holds, read with a connection of its own; 0 when it holds none.
int LevelInFile(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'level'", -1, &st, nullptr);
  const int level = st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
  sqlite3_finalize(st);
  return level;
}

[[noreturn]] void Write(Preferences& prefs) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(prefs.store().FilePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) _exit(4);
  for (int level = prefs.level + 1;; ++level) {
    prefs.Set(&Preferences::level, level);
    prefs.Set(&Preferences::pattern1, fmt::format("p{}", level));
    while (LevelInFile(db) < level) usleep(500);
    Print(std::to_string(level));
  }
}

void Play(Preferences& prefs) {
  PrintRecord(prefs.store());
  Print("ready");
  for (std::string command; std::getline(std::cin, command);) {
    int n = 0;
    if (std::sscanf(command.c_str(), "level %d", &n) == 1)
      prefs.Set(&Preferences::level, n);
    else if (std::sscanf(command.c_str(), "unlock %d", &n) == 1)
      prefs.Set(&Preferences::levelUnlock, n);
    else
      _exit(5);
    Print("done");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 2 ? argv[2] : "";
  if (argc != 3 || (mode != "write" && mode != "read" && mode != "play")) {
    std::fprintf(stderr, "usage: preferences_probe DIR write|read|play\n");
    return 2;
  }
  PreferenceStore store(argv[1]);
  Preferences prefs(store);
  if (mode == "write") Write(prefs);
  if (mode == "play")
    Play(prefs);
  else
    PrintRecord(store);
  return 0;
}
