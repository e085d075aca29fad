/*
 * Holds back an action until a number has been pressed and held long enough. Ask either runs the
 * action at once or gives it to the scene's gate, where Open stores it and deals a question.
 * NumberDown, NumberUp and Update then follow the hold, and every ending goes through Close, which
 * runs the action only when told the gate was passed.
 */
#include "game/flow/grown_up_gate.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "game/core/game_settings.h"
#include "game/core/preferences.h"
#include "game/core/scene_helpers.h"

namespace cw {
namespace {

constexpr const char* kNumberWords[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

GrownUpGate* SceneGate(World& world) {
  return world.FindObjectOfType<GrownUpGate>();
}

}  // namespace

bool GrownUpGate::Enabled(World& world) {
  // A value in the game settings wins over the stored one; with neither, the default of 1 leaves
  // the gate on.
  if (const std::optional<bool> given = GameSettings::Of(world).grownUpGate) return *given;
  return Preferences::Of(world).store().GetInt("GrownUpGate", 1) != 0;
}

void GrownUpGate::Ask(World& world, std::function<void()> pass) {
  if (!Enabled(world)) {
    pass();
    return;
  }
  if (GrownUpGate* gate = SceneGate(world)) {
    gate->Open(std::move(pass));
  } else {
    Log("grown-up gate: none in this scene, the way out stays closed");
  }
}

bool GrownUpGate::CancelIfOpen(World& world) {
  GrownUpGate* gate = SceneGate(world);
  if (!gate || !gate->isOpen()) return false;
  gate->Close("cancelled");
  return true;
}

bool GrownUpGate::isOpen() const {
  return panel && panel->activeSelf();
}

void GrownUpGate::Awake() {
  Show(panel, false);
}

void GrownUpGate::Open(std::function<void()> pass) {
  // Nine buttons and four slots give count 9 and offered 4. Fewer than two is refused below: there
  // would be no choice, and with a count of 1 the search for a number other than the last could
  // not end.
  const int count = static_cast<int>(std::min(numbers.size(), std::size(kNumberWords)));
  const int offered = static_cast<int>(std::min<size_t>(slots.size(), count));
  if (offered < 2 || !panel) {
    Log("grown-up gate: the card lacks its numbers, the way out stays closed");
    return;
  }
  pass_ = std::move(pass);
  Random& random = world().random();
  // A new number each time, never the one asked last.
  answer_ = lastAnswer_;
  while (answer_ == lastAnswer_) answer_ = random.Range(1, count + 1);
  lastAnswer_ = answer_;
  std::vector<int> shown{answer_};
  // Draws until the numbers are all different; this ends because offered is at most count.
  while (static_cast<int>(shown.size()) < offered) {
    const int n = random.Range(1, count + 1);
    if (std::find(shown.begin(), shown.end(), n) == shown.end()) shown.push_back(n);
  }
  // Shuffles, since the answer was put in first and would otherwise stand in the first slot every
  // time.
  for (int i = offered - 1; i > 0; --i) std::swap(shown[i], shown[random.Range(0, i + 1)]);
  for (int n = 1; n <= count; ++n) Show(numbers[n - 1], false);
  for (int i = 0; i < offered; ++i) {
    GameObject* button = numbers[shown[i] - 1].get();
    if (!button) continue;
    if (Rect* rect = button->GetComponent<Rect>()) rect->SetAnchoredPosition(slots[i]);
    Show(button, true);
  }
  const std::string word = kNumberWords[answer_ - 1];
  if (question) question->text = "Press and hold the number " + word;
  holding_ = false;
  held_ = shown_ = 0;
  SetFill(0);
  Show(panel, true);
  Logf("grown-up gate: hold the number {}", word);
}

void GrownUpGate::Close(const char* outcome, bool passed) {
  Show(panel, false);
  holding_ = false;
  answer_ = 0;
  Logf("grown-up gate: {}", outcome);
  // The action is taken out before it runs, so it runs at most once, and if it opens the gate
  // again the new action is not wiped.
  std::function<void()> pass = std::exchange(pass_, nullptr);
  if (passed && pass) pass();
}

void GrownUpGate::SetFill(float f) {
  if (holdFill) holdFill->fillAmount = std::clamp(f, 0.0f, 1.0f);
}

void GrownUpGate::Update() {
  if (!isOpen()) return;
  const float dt = world().time().unscaledDeltaTime();
  if (holding_) {
    held_ += dt;
    // The floor keeps a hold time of 0 from dividing by zero.
    SetFill(held_ / std::max(holdSeconds, 1e-3f));
    if (held_ >= holdSeconds) {
      Close("passed", true);
      return;
    }
  }
  shown_ += dt;
  // The card's age grows during a hold too, but a hold is not cut off: with the default times, one
  // begun at 19 s passes at 21 s, while letting go at 20.5 s closes the card at the next Update.
  if (!holding_ && shown_ >= timeoutSeconds) Close("timed out");
}

void GrownUpGate::NumberDown(int n) {
  if (!isOpen()) return;
  if (n != answer_) {
    Close("wrong number");
    return;
  }
  holding_ = true;
  held_ = 0;
}

void GrownUpGate::NumberUp(int n) {
  // Letting go after the gate has passed or closed lands here and does nothing.
  if (!isOpen() || n != answer_ || !holding_) return;
  // Let go too soon: hold again from the start.
  holding_ = false;
  held_ = 0;
  SetFill(0);
}

void GrownUpGate::btn_Cancel() {
  if (isOpen()) Close("cancelled");
}

void GrownUpGate::Describe(TypeBuilder<GrownUpGate>& t) {
  t.Field("panel", &GrownUpGate::panel);
  t.Field("question", &GrownUpGate::question);
  t.Field("holdFill", &GrownUpGate::holdFill);
  t.Field("numbers", &GrownUpGate::numbers);
  t.Field("slots", &GrownUpGate::slots);
  t.Field("holdSeconds", &GrownUpGate::holdSeconds);
  t.Field("timeoutSeconds", &GrownUpGate::timeoutSeconds);
  t.Operation("NumberDown", &GrownUpGate::NumberDown);
  t.Operation("NumberUp", &GrownUpGate::NumberUp);
  t.Operation("btn_Cancel", &GrownUpGate::btn_Cancel);
}

}  // namespace cw
