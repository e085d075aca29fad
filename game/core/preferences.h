#pragma once
// The player's progress: one record, mirrored key by key in the preference store. The world holds
// it (Of); the application's store is handed to it when the game is installed. Set saves the
// record: what changed in it is handed to the store to be written at once.
#include <string>
#include <utility>

#include "engine/core/world.h"

namespace cw {

class PreferenceStore;

class Preferences : public Subsystem {
 public:
  // Reads the record from `store`, which must outlive it.
  explicit Preferences(PreferenceStore& store);

  static Preferences& Of(World& world);

  // Reads every key from the store, each with its default.
  void Load();
  // Writes every field to the store and saves it (the store writes those that changed; the highest
  // open level never goes below what the store holds).
  void Save();
  // Deletes every key of the store (not only these), flushes, then loads the defaults.
  void Reset();
  // Assigns one field and saves the record.
  template <class T, class V>
  void Set(T Preferences::*field, V&& value) {
    this->*field = std::forward<V>(value);
    Save();
  }

  // The store the record lives in, for the settings other parts of the game keep there.
  PreferenceStore& store() { return store_; }

  // The fields, each filled from its key by Load.
  int level = 0;        // the level to play next, 1..kLevelCount
  int levelUnlock = 0;  // the highest level the player may choose
  int score = 0;
  int rateUs = 0;
  int swordSelected = 0;
  int sword1Unlock = 0;
  int sword2Unlock = 0;
  std::string pattern1;  // wall materials chosen in the wall decoration; "mat" before any choice
  std::string pattern2;
  std::string pattern3;
  std::string pattern4;
  int control = 0;

 private:
  PreferenceStore& store_;
};

}  // namespace cw
