#pragma once
// The grown-up gate in front of every way out of the game (store links, buying, quitting on a
// phone): a card that asks to press and hold a number written as a word ("seven") among four
// numbers shown as digits, for two seconds. A wrong number, the cross, the back key or waiting
// too long closes the card and leaves the child where they were.
#include <functional>
#include <vector>

#include "engine/core/registry.h"

namespace cw {

class Image;
class Text;
class World;

class GrownUpGate : public Component {
 public:
  // The card; hidden while the gate is closed.
  Ref<GameObject> panel;
  // Shows the question.
  Ref<Text> question;
  // Fills while the right number is held.
  Ref<Image> holdFill;
  // The number buttons 1..9 (numbers[n - 1] shows n); four of them are offered at a time.
  std::vector<Ref<GameObject>> numbers;
  // Where the offered numbers stand (anchored positions), one per offered number.
  std::vector<Vec2> slots;
  float holdSeconds = 2;
  // An unanswered card closes itself after this long.
  float timeoutSeconds = 20;

  // Runs `pass` once a grown-up has answered the gate of the running scene, at once when the gate
  // is turned off; never when there is no gate, or it is cancelled or failed.
  static void Ask(World& world, std::function<void()> pass);
  // Closes the running scene's gate if it is open (the back key); true when it was open.
  static bool CancelIfOpen(World& world);
  // On unless the command line or the stored setting "GrownUpGate" (0) turns it off.
  static bool Enabled(World& world);

  bool isOpen() const;
  // Shows a new question; `pass` runs when it is answered.
  void Open(std::function<void()> pass);
  // The answer: the number the question asks for (0 while closed).
  int answer() const { return answer_; }

  void Awake() override;
  // Counts the hold and the time-out on unscaled time (the game may be paused under the card).
  void Update() override;

  // Number buttons: pressed and let go.
  void NumberDown(int n);
  void NumberUp(int n);
  // The cross.
  void btn_Cancel();

  static void Describe(TypeBuilder<GrownUpGate>& t);

 private:
  void Close(const char* outcome, bool passed = false);
  void SetFill(float f);

  std::function<void()> pass_;
  int answer_ = 0, lastAnswer_ = 0;
  bool holding_ = false;
  float held_ = 0, shown_ = 0;
};

}  // namespace cw
