#pragma once
// References to scene objects that can die: an object's generational id, resolved by its own world on
// every use, so that a reference to a destroyed (or freed) object, or into a world that is gone, reads
// as empty, never as freed memory.
// Ref<GameObject>, Ref<Transform> and Ref<SomeComponent> behave like pointers:
//   Ref<GameObject> panel = world.Find("/Overlay/pnPause");
//   if (panel) panel->SetActive(true);
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace cw {

class GameObject;
class Transform;
class Component;

// An object's world (by number), its slot there and the serial the slot had when the object was made.
// Serials are unique in the process, so an id never matches a later object in the same slot, nor one of
// a later world that took the same number.
struct ObjectId {
  uint32_t index = 0;
  uint32_t world = 0;
  uint64_t serial = 0;  // 0: no object
  bool operator==(const ObjectId&) const = default;
};

// The object with that id in its world, or nullptr once it is destroyed or its world is gone.
GameObject* ResolveObject(ObjectId id);
ObjectId IdOf(const GameObject* object);
ObjectId IdOf(const Transform* transform);
ObjectId IdOf(const Component* component);
bool IsDestroyedComponent(const Component* component);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : id_(p ? IdOf(p) : ObjectId{}), ptr_(p) {}
  Ref& operator=(T* p) { return *this = Ref(p); }
  Ref& operator=(std::nullptr_t) { return *this = Ref(); }

  // The object, or nullptr when there is none or it has been destroyed.
  T* get() const {
    if (!ptr_ || !ResolveObject(id_)) return nullptr;
    if constexpr (!std::is_same_v<T, GameObject> && !std::is_same_v<T, Transform>)
      if (IsDestroyedComponent(ptr_)) return nullptr;
    return ptr_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
  T* ptr_ = nullptr;  // valid only while the id resolves
};

}  // namespace cw
