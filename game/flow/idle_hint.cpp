#include "game/flow/idle_hint.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_system.h"
#include "game/flow/game_manager.h"
#include "game/flow/spoken_line.h"

namespace cw {

void IdleHint::Start() {
  level_ = world().FindObjectOfType<GameManager>();
  seen_ = world().input().activity();
  Hide();
}

void IdleHint::Update() {
  const Input& input = world().input();
  if (input.activity() != seen_ || input.AnyHeld()) {
    seen_ = input.activity();
    idle_ = 0;
    spoke_ = false;
    Hide();
    return;
  }
  // Real time: a child who has paused and forgotten is shown the way back too.
  idle_ += world().time().unscaledDeltaTime();
  if (idle_ < idleSeconds) return;

  GameObject* target = NextStep();
  if (target != pointing_) {
    Hide();
    if (!target || !hand) return;
    hand->SetActive(true);
    pointing_ = target;
  }
  if (!target) return;  // nothing to point at (a level's celebration): nothing to say either
  // Nor is the mission said again once the level is won or lost, paused (the hand points at Play)
  // or held under an ad.
  const bool toPlay = !level_ || (level_->InPlay() && world().time().running());
  if (!spoke_ && prompt && toPlay) {
    spoke_ = true;
    if (SpokenLine* voice = gameObject().GetComponent<SpokenLine>()) voice->Echo(*prompt);
  }
  // A tapping finger, reaching in from the lower right: onto the target and back, twice a second.
  PointAt(*target, 16 * std::abs(std::sin(idle_ * 3.14159f * 2)));
}

void IdleHint::PointAt(const GameObject& target, float back) {
  UiSystem* ui = UiSystem::Of(world());
  Rect* rect = hand->GetComponent<Rect>();
  const GameObject* area = hand->parent();
  const UiElement* on = ui && rect && area ? ui->ElementOf(target) : nullptr;
  const UiElement* in = on ? ui->ElementOf(*area) : nullptr;
  if (!in) return;
  // The spot a little right of the target's middle and above it, whichever canvas the target is on.
  const Vec2 spot = on->toScreen.Apply(on->min + on->size * Vec2(0.6f, 0.45f));
  const std::optional<Vec2> local = ui->ScreenToLocal(*area, spot);
  if (!local) return;
  const Vec2 anchor = in->min + in->size * rect->anchorMin();
  rect->SetAnchoredPosition(*local - anchor + Vec2(back));
}

GameObject* IdleHint::NextStep() const {
  for (const Ref<GameObject>& t : targets)
    if (t && t->activeInHierarchy()) return t.get();
  return nullptr;
}

void IdleHint::Hide() {
  if (hand) hand->SetActive(false);
  pointing_ = nullptr;
}

void IdleHint::Describe(TypeBuilder<IdleHint>& t) {
  t.Field("hand", &IdleHint::hand);
  t.Field("prompt", &IdleHint::prompt);
  t.Field("targets", &IdleHint::targets);
  t.Field("idleSeconds", &IdleHint::idleSeconds);
}

}  // namespace cw
