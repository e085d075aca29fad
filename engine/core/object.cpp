/*
 * Carries activation down the object tree and hands components to the world, which runs their
 * lifecycle. SetActive changes the object's own flag; UpdateActiveInHierarchy combines it with the
 * parent's state and visits components before children. An object that is not live only stores the
 * flag.
 */
#include "engine/core/object.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace cw {

GameObject::GameObject(World& world, std::string name)
    : world_(world), id_(world.Register(*this)), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() {
  world_.Unregister(id_);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (live_) UpdateActiveInHierarchy(!parent_ || parent_->activeInHierarchy_);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !destroyed_;
  // No change here means none below: a child switched off itself stays inactive when its parent
  // turns on, and its subtree is skipped.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // By index: a callback may add components; stop if a callback flips this object back.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    if (now)
      world_.ActivateComponent(c);
    else
      world_.DeactivateComponent(c, true);
  }
  if (activeInHierarchy_ != now) return;
  // Copied because callbacks may change the child list; the parent check skips children that have
  // moved away.
  const auto kids = children_;
  for (GameObject* c : kids)
    if (c->parent_ == this) c->UpdateActiveInHierarchy(activeInHierarchy_);
}

bool GameObject::persistent() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  for (GameObject* r : world_.persistentRoots())
    if (r == o) return true;
  return false;
}

std::string GameObject::Path() const {
  std::string p = "/" + name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = "/" + o->name_ + p;
  return p;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  // The template AddComponent has already set any hooks; components created elsewhere take them
  // from their registered type.
  if (!raw->hooks_ && raw->type()) raw->hooks_ = raw->type()->hooks;
  components_.push_back(std::move(c));
  if (live_ && activeInHierarchy_) world_.ActivateComponent(*raw);
  return raw;
}

void GameObject::SendMessage(std::string_view op) const {
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->destroyed_) Registry::CallOp(*components_[i], op);
}

}  // namespace cw
