/*
 * Passes a component's requests on to its world, reached through `object_`, so that pointer must
 * be set before any of them is made. Timed calls and routines go to that world's scheduler; the
 * type lookup needs no object and caches its answer.
 */
#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace cw {

Transform& Component::transform() const {
  return object_->transform();
}
World& Component::world() const {
  return object_->world();
}

const TypeInfo* Component::type() const {
  // Remembered either way: unregistered types would otherwise be looked up on every call.
  if (!type_ && !typeLookedUp_) {
    // `typeid(*this)` gives the most derived class, so a call through a base pointer still finds
    // the concrete type's entry.
    type_ = Registry::Find(std::type_index(typeid(*this)));
    typeLookedUp_ = true;
  }
  return type_;
}

void Component::SetEnabled(bool enabled) {
  object_->world().SetComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_->activeInHierarchy();
}

void Component::Invoke(std::string_view op, float delay) {
  world().scheduler().Invoke(*this, op, delay, 0);
}

void Component::InvokeRepeating(std::string_view op, float first, float period) {
  // One-shot calls pass period 0, so a zero or negative period becomes a tiny positive one to stay
  // distinct from them.
  world().scheduler().Invoke(*this, op, first, period > 0 ? period : 1e-6f);
}

void Component::CancelInvoke(std::string_view op) {
  world().scheduler().CancelInvoke(*this, op);
}
void Component::CancelInvoke() {
  world().scheduler().CancelInvoke(*this, {});
}
bool Component::IsInvoking(std::string_view op) const {
  return world().scheduler().IsInvoking(*this, op);
}

RoutineId Component::StartRoutine(Routine routine) {
  return world().scheduler().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
  world().scheduler().StopRoutine(id);
}
void Component::StopAllRoutines() {
  world().scheduler().StopRoutines(*this);
}

}  // namespace cw
