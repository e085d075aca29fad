#pragma once
// Components: the behaviour attached to scene objects, with the engine's lifecycle.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace cw {

class GameObject;
class Transform;
class World;
class Collider;
class Collider2D;
struct TypeInfo;

// Which per-frame hooks a component type overrides; only those sit in the update lists.
enum UpdateHook : uint32_t { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4 };
// The world's update lists, one per hook (list i holds the components with hook bit 1 << i).
enum class UpdateList : uint8_t { Update, FixedUpdate, LateUpdate };
constexpr int kUpdateListCount = 3;

class Component {
 public:
  virtual ~Component() = default;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  // The registered type, looked up on first use (null for unregistered types).
  const TypeInfo* type() const;

  // A disabled component gets no Update calls and no OnEnable until enabled again.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  template <class T>
  T* GetComponent() const;

  // Lifecycle, in the order the engine calls it.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contacts, delivered after each physics step to the components of both objects.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collider& /*other*/) {}
  virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
  // A particle of this object's particle system hit `other`, or a particle hit this object.
  virtual void OnParticleCollision(GameObject& /*other*/) {}

  // Timed calls by name, on game time; the operation must be registered for the type.
  void Invoke(std::string_view op, float delay);
  void InvokeRepeating(std::string_view op, float first, float period);
  void CancelInvoke(std::string_view op);
  void CancelInvoke();
  bool IsInvoking(std::string_view op) const;

  // Starts a routine owned by this component: it runs at once up to its first wait.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 private:
  friend class GameObject;
  friend class World;
  friend class Registry;
  friend class Scheduler;
  GameObject* object_ = nullptr;
  mutable const TypeInfo* type_ = nullptr;
  mutable bool typeLookedUp_ = false;
  uint32_t hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;
  int32_t slot_[kUpdateListCount] = {-1, -1, -1};  // index in each update list
  uint32_t routineGeneration_ = 0;                 // one up at each stop of all routines: older ones are stopped
};

// Detects at compile time which per-frame hooks T overrides.
template <class T>
constexpr uint32_t HooksOf() {
  uint32_t h = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
  return h;
}

}  // namespace cw
