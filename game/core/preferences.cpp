#include "game/core/preferences.h"

#include <stdexcept>

#include "engine/platform/preference_store.h"

namespace cw {
namespace {

// Each field's key in the store and its value before anything is stored.
struct IntKey {
  const char* key;
  int Preferences::*field;
  int fallback;
  // Written as the larger of it and what the store holds: another copy of the game on the same
  // store may have opened more levels meanwhile.
  bool raise = false;
};
struct TextKey {
  const char* key;
  std::string Preferences::*field;
  const char* fallback;
};

constexpr IntKey kIntKeys[] = {
    {"level", &Preferences::level, 1},
    {"levelUnlock", &Preferences::levelUnlock, 1, true},
    {"score", &Preferences::score, 0},
    {"rateUs", &Preferences::rateUs, 1},
    {"control", &Preferences::control, 1},
    {"swordSelected", &Preferences::swordSelected, 1},
    {"sword1Unlock", &Preferences::sword1Unlock, 0},
    {"sword2Unlock", &Preferences::sword2Unlock, 0},
};
constexpr TextKey kTextKeys[] = {
    {"pattern1", &Preferences::pattern1, "mat"},
    {"pattern2", &Preferences::pattern2, "mat"},
    {"pattern3", &Preferences::pattern3, "mat"},
    {"pattern4", &Preferences::pattern4, "mat"},
};

}  // namespace

Preferences::Preferences(PreferenceStore& store) : store_(store) {
  Load();
}

Preferences& Preferences::Of(World& world) {
  Preferences* prefs = world.Get<Preferences>();
  if (!prefs) throw std::logic_error("the game is not installed in this world: InstallGame gives it its progress");
  return *prefs;
}

void Preferences::Load() {
  for (const IntKey& k : kIntKeys) this->*k.field = store_.GetInt(k.key, k.fallback);
  for (const TextKey& k : kTextKeys) this->*k.field = store_.GetString(k.key, k.fallback);
}

void Preferences::Save() {
  for (const IntKey& k : kIntKeys) {
    if (k.raise)
      store_.RaiseInt(k.key, this->*k.field);
    else
      store_.SetInt(k.key, this->*k.field);
  }
  for (const TextKey& k : kTextKeys) store_.SetString(k.key, this->*k.field);
  store_.Save();
}

void Preferences::Reset() {
  store_.DeleteAll();
  store_.Save();
  Load();
}

}  // namespace cw
