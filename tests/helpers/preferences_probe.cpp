// Child process of the progress-store tests.
//   preferences_probe DIR write   sets Level and Pattern1 in a tight loop until killed, printing
//                                 each level once both setters have returned;
//   preferences_probe DIR read    prints every stored progress key as key=value, in key order.
#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/platform/preference_store.h"
#include "game/core/preferences.h"

namespace {

void Print(const std::string& line) {
  const std::string out = line + "\n";
  if (write(STDOUT_FILENO, out.data(), out.size()) < 0) _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
  using cw::PreferenceStore;
  const std::string_view mode = argc > 2 ? argv[2] : "";
  if (argc != 3 || (mode != "write" && mode != "read")) {
    std::fprintf(stderr, "usage: preferences_probe DIR write|read\n");
    return 2;
  }
  PreferenceStore::Open(argv[1]);
  cw::Preferences& prefs = cw::Preferences::Instance();
  if (mode == "write") {
    for (int level = prefs.Level() + 1;; ++level) {
      prefs.SetLevel(level);
      prefs.SetPattern1(fmt::format("p{}", level));
      Print(std::to_string(level));
    }
  }
  for (const char* key :
       {"level", "levelUnlock", "score", "rateUs", "control", "swordSelected", "sword1Unlock", "sword2Unlock"}) {
    if (PreferenceStore::HasKey(key)) Print(std::string(key) + "=" + std::to_string(PreferenceStore::GetInt(key, -1)));
  }
  for (const char* key : {"pattern1", "pattern2", "pattern3", "pattern4"})
    if (PreferenceStore::HasKey(key)) Print(std::string(key) + "=" + PreferenceStore::GetString(key, "?"));
  PreferenceStore::Close();
  return 0;
}
