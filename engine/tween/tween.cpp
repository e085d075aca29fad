/*
 * Passes each chained setting on to the TweenSystem of the target's world. The tween is looked up
 * by id on each call, since records may move and slots are reused. A failed lookup changes nothing
 * and still returns the handle, so the chain goes on.
 */
#include "engine/tween/tween.h"

#include <utility>

#include "engine/tween/tween_system.h"

namespace cw {

TweenSystem* Tween::System() const {
  const GameObject* target = ResolveObject(target_);
  return target ? target->world().Get<TweenSystem>() : nullptr;
}

TweenRecord* Tween::Record() const {
  TweenSystem* system = System();
  return system ? system->Find(id_) : nullptr;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenSystem* system = System()) system->SetDelay(id_, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = Record()) r->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (TweenRecord* r = Record()) {
    // A count of 0 plays once, like 1, because the system counts a play before comparing.
    r->loops = count < 0 ? -1 : count;
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetIndependent(bool independent) {
  if (TweenRecord* r = Record()) r->independent = independent;
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  if (TweenRecord* r = Record()) r->snapping = snapping;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (TweenSystem* system = System())
    if (TweenHooks* h = system->FindHooks(id_)) h->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (TweenSystem* system = System()) {
    if (TweenHooks* h = system->FindHooks(id_)) {
      // Read before the move below, which leaves fn unspecified; FindHooks has just matched the
      // id, so Find is not null.
      system->Find(id_)->hasOnUpdate = static_cast<bool>(fn);
      h->onUpdate = std::move(fn);
    }
  }
  return *this;
}

bool Tween::IsActive() const {
  return Record() != nullptr;
}

}  // namespace cw
