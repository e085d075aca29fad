#include "game/core/preferences.h"

#include <utility>

#include "engine/platform/preference_store.h"

namespace cw {
namespace {

// Keys in the store, in the order Load and Save use them.
constexpr const char* kLevel = "level";
constexpr const char* kLevelUnlock = "levelUnlock";
constexpr const char* kScore = "score";
constexpr const char* kRateUs = "rateUs";
constexpr const char* kControl = "control";
constexpr const char* kSwordSelected = "swordSelected";
constexpr const char* kSword1Unlock = "sword1Unlock";
constexpr const char* kSword2Unlock = "sword2Unlock";
constexpr const char* kPattern1 = "pattern1";
constexpr const char* kPattern2 = "pattern2";
constexpr const char* kPattern3 = "pattern3";
constexpr const char* kPattern4 = "pattern4";

}  // namespace

std::unique_ptr<Preferences> Preferences::_instance;

Preferences& Preferences::Instance() {
  if (!_instance) _instance.reset(new Preferences());
  return *_instance;
}

void Preferences::DropInstance() {
  _instance.reset();
}

void Preferences::Load() {
  _level = PreferenceStore::GetInt(kLevel, 1);
  _levelUnlock = PreferenceStore::GetInt(kLevelUnlock, 1);
  _score = PreferenceStore::GetInt(kScore, 0);
  _rateUs = PreferenceStore::GetInt(kRateUs, 1);
  _control = PreferenceStore::GetInt(kControl, 1);
  _swordSelected = PreferenceStore::GetInt(kSwordSelected, 1);
  _sword1Unlock = PreferenceStore::GetInt(kSword1Unlock, 0);
  _sword2Unlock = PreferenceStore::GetInt(kSword2Unlock, 0);
  _patteren1 = PreferenceStore::GetString(kPattern1, "mat");
  _patterne2 = PreferenceStore::GetString(kPattern2, "mat");
  _patterne3 = PreferenceStore::GetString(kPattern3, "mat");
  _patterne4 = PreferenceStore::GetString(kPattern4, "mat");
}

void Preferences::Save() {
  PreferenceStore::SetInt(kLevel, _level);
  // Another copy of the game on the same store may have opened more levels meanwhile.
  PreferenceStore::RaiseInt(kLevelUnlock, _levelUnlock);
  PreferenceStore::SetInt(kScore, _score);
  PreferenceStore::SetInt(kRateUs, _rateUs);
  PreferenceStore::SetInt(kControl, _control);
  PreferenceStore::SetInt(kSwordSelected, _swordSelected);
  PreferenceStore::SetInt(kSword1Unlock, _sword1Unlock);
  PreferenceStore::SetInt(kSword2Unlock, _sword2Unlock);
  PreferenceStore::SetString(kPattern1, _patteren1);
  PreferenceStore::SetString(kPattern2, _patterne2);
  PreferenceStore::SetString(kPattern3, _patterne3);
  PreferenceStore::SetString(kPattern4, _patterne4);
  PreferenceStore::Save();
}

void Preferences::Reset() {
  PreferenceStore::DeleteAll();
  PreferenceStore::Save();
  Load();
}

void Preferences::SetLevel(int v) {
  _level = v;
  Save();
}

void Preferences::SetLevelUnlock(int v) {
  _levelUnlock = v;
  Save();
}

void Preferences::SetScore(int v) {
  _score = v;
  Save();
}

void Preferences::SetRateUs(int v) {
  _rateUs = v;
  Save();
}

void Preferences::SetSwordSelected(int v) {
  _swordSelected = v;
  Save();
}

void Preferences::SetSword1Unlock(int v) {
  _sword1Unlock = v;
  Save();
}

void Preferences::SetSword2Unlock(int v) {
  _sword2Unlock = v;
  Save();
}

void Preferences::SetPattern1(std::string v) {
  _patteren1 = std::move(v);
  Save();
}

void Preferences::SetPattern2(std::string v) {
  _patterne2 = std::move(v);
  Save();
}

void Preferences::SetPattern3(std::string v) {
  _patterne3 = std::move(v);
  Save();
}

void Preferences::SetPattern4(std::string v) {
  _patterne4 = std::move(v);
  Save();
}

void Preferences::SetControl(int v) {
  _control = v;
  Save();
}

}  // namespace cw
