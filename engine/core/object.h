#pragma once
// Scene objects: name, tag, active flag, a transform, children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace cw {

class World;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return world_; }
  // This object's id; a Ref<> holds it and reads as empty once the object is destroyed.
  ObjectId id() const { return id_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  // Active in the hierarchy: itself and every parent active (and not destroyed).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object; runs OnEnable / OnDisable of every component that changes.
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }
  // Survives scene loads (moved to the persistent root).
  bool persistent() const;
  // Path from the scene root, "/Canvas/pnGamePlay".
  std::string Path() const;

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }

  // Adds a component of type T (constructed with `args`), runs its lifecycle if the object is active.
  template <class T, class... A>
  T* AddComponent(A&&... args);
  // Adds a component created elsewhere (the registry, the scene loader).
  Component* AddComponent(std::unique_ptr<Component> c);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // On this object or any child below it; active children only unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the operation `op` on every component that has it; nothing happens where none does.
  void SendMessage(std::string_view op) const;

 private:
  friend class World;
  friend class Transform;
  void UpdateActiveInHierarchy(bool parentActive);

  World& world_;
  ObjectId id_;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  bool live_ = false;  // part of the running scene (lifecycle calls allowed)
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  c->hooks_ = HooksOf<T>();
  T* raw = c.get();
  AddComponent(std::move(c));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (GameObject* c : children_)
    if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject().GetComponent<T>();
}

}  // namespace cw
