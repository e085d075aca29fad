#pragma once
// The player's progress: one record, shared class-wide, mirrored key by key in the preference store.
// Every setter saves the record: what changed in it is handed to the store to be written at once.
#include <memory>
#include <string>

namespace cw {

class Preferences {
 public:
  // The shared record; the first access creates it with the construction values and loads it.
  static Preferences& Instance();
  // Test and restart hook: drops the shared record, so that the next Instance() creates and loads
  // it again as a new run of the game would.
  static void DropInstance();

  // Reads all twelve keys from the store, each with its default.
  void Load();
  // Writes all twelve fields to the store and saves it (the store writes those that changed; the
  // highest open level never goes below what the store holds).
  void Save();
  // Deletes every key of the store (not only these), flushes, then loads the defaults.
  void Reset();

  int Level() const { return _level; }
  void SetLevel(int v);
  int LevelUnlock() const { return _levelUnlock; }
  void SetLevelUnlock(int v);
  int Score() const { return _score; }
  void SetScore(int v);
  int RateUs() const { return _rateUs; }
  void SetRateUs(int v);
  int SwordSelected() const { return _swordSelected; }
  void SetSwordSelected(int v);
  int Sword1Unlock() const { return _sword1Unlock; }
  void SetSword1Unlock(int v);
  int Sword2Unlock() const { return _sword2Unlock; }
  void SetSword2Unlock(int v);
  const std::string& Pattern1() const { return _patteren1; }
  void SetPattern1(std::string v);
  const std::string& Pattern2() const { return _patterne2; }
  void SetPattern2(std::string v);
  const std::string& Pattern3() const { return _patterne3; }
  void SetPattern3(std::string v);
  const std::string& Pattern4() const { return _patterne4; }
  void SetPattern4(std::string v);
  int Control() const { return _control; }
  void SetControl(int v);

  // The fields, in the record's order; callers may assign one and call Save themselves.
  // (The sword fields drop the capital after the underscore, which C++ reserves.)
  int _level = 1;        // the level to play next, 1..kLevelCount
  int _levelUnlock = 1;  // the highest level the player may choose
  int _score = 0;
  int _rateUs = 1;
  int _swordSelected = 1;
  int _sword1Unlock = 0;
  int _sword2Unlock = 0;
  std::string _patteren1 = "mat";  // wall materials chosen in the wall decoration; "mat" before any choice
  std::string _patterne2 = "mat";
  std::string _patterne3 = "mat";
  std::string _patterne4 = "mat";
  int _control = 1;

 private:
  Preferences() { Load(); }
  static std::unique_ptr<Preferences> _instance;
};

}  // namespace cw
