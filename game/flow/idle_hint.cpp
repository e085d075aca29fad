#include "game/flow/idle_hint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_system.h"
#include "game/flow/game_manager.h"
#include "game/flow/spoken_line.h"
#include "game/missions/draggable.h"
#include "game/missions/drop_zone.h"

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
  const std::optional<Vec2> from = TouchPoint(*target);
  if (!from) return;
  if (const std::optional<Vec2> to = DropPoint(*target)) {
    // A drag: the finger comes down on the piece, carries it to its spot and lifts, every 2 s.
    const float t = std::fmod(idle_ - idleSeconds, kDragCycle);
    const float carried = std::clamp((t - kDragPress) / kDragCarry, 0.0f, 1.0f);
    const float lifted =
        std::clamp(1 - t / kDragPress, 0.0f, 1.0f) + std::clamp((t - kDragPress - kDragCarry) / kDragPress, 0.0f, 1.0f);
    PlaceHand(glm::mix(*from, *to, carried * carried * (3 - 2 * carried)), 16 * std::min(lifted, 1.0f));
    return;
  }
  // A tapping finger, reaching in from the lower right: onto the target and back, twice a second.
  PlaceHand(*from, 16 * std::abs(std::sin(idle_ * 3.14159f * 2)));
}

std::optional<Vec2> IdleHint::TouchPoint(const GameObject& target) const {
  UiSystem* ui = UiSystem::Of(world());
  const UiElement* on = ui ? ui->ElementOf(target) : nullptr;
  if (!on) return std::nullopt;
  // A little right of the target's middle and above it, whichever canvas the target is on.
  return on->toScreen.Apply(on->min + on->size * Vec2(0.6f, 0.45f));
}

std::optional<Vec2> IdleHint::DropPoint(const GameObject& piece) const {
  if (!piece.GetComponent<Draggable>()) return std::nullopt;
  const Camera* camera = Camera::Main(world());
  if (!camera) return std::nullopt;
  for (const DropZone* spot : world().FindObjectsOfType<DropZone>()) {
    if (spot->dragObj.get() != &piece || !spot->gameObject().activeInHierarchy()) continue;
    const Vec3 at = camera->WorldToScreenPoint(spot->transform().position());
    if (at.z > 0) return Vec2(at);
  }
  return std::nullopt;
}

void IdleHint::PlaceHand(Vec2 screenPoint, float back) {
  UiSystem* ui = UiSystem::Of(world());
  Rect* rect = hand->GetComponent<Rect>();
  const GameObject* area = hand->parent();
  const UiElement* in = ui && rect && area ? ui->ElementOf(*area) : nullptr;
  if (!in) return;
  const std::optional<Vec2> local = ui->ScreenToLocal(*area, screenPoint);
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
  // Cleared so that the next idle spell sees a changed target and shows the hand again.
  pointing_ = nullptr;
}

void IdleHint::Describe(TypeBuilder<IdleHint>& t) {
  t.Field("hand", &IdleHint::hand);
  t.Field("prompt", &IdleHint::prompt);
  t.Field("targets", &IdleHint::targets);
  t.Field("idleSeconds", &IdleHint::idleSeconds);
}

}  // namespace cw
