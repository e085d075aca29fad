#pragma once
// The running game: the scene's objects and their ids, the frame loop, time, the update lists and
// the engine areas (subsystems) that hook into the frame. Timed calls and routines are the
// scheduler's (scheduler.h), scene loads the scene switch's (scene_switch.h).
//
// One frame:
//   1. input and UI pointer events (Subsystem::OnInput);
//   2. zero or more physics steps: FixedUpdate of every component, then Subsystem::OnPhysicsStep
//      (the physics world advances one fixed step and delivers contacts);
//   3. Update; due timed calls; routines whose wait is over; Subsystem::OnTweens; LateUpdate;
//   4. deferred destroys and scene switches; Subsystem::OnRender.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/asset_cache.h"
#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"

namespace cw {

struct AsyncSceneLoad;
struct Prefab;
struct PreparedScene;
class Scheduler;

// An engine area that takes part in the frame (physics, tweens, UI, renderer...).
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void OnInput() {}
  virtual void OnPhysicsStep(float /*dt*/) {}
  virtual void OnTweens() {}
  // Components are about to run Start: bring up to date what they may read there (the UI layout).
  virtual void OnBeforeStart() {}
  virtual void OnRender() {}
  // The current scene is about to be torn down (its objects are still alive).
  virtual void OnSceneUnload() {}
  // A new scene's objects are live and awake.
  virtual void OnSceneLoaded() {}
  // An object is being destroyed: drop every reference to it.
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};

// The screen (window or offscreen frame) in pixels; headless runs keep a size too, for layout.
struct Screen {
  int width = 1280;
  int height = 720;
  float dpi = 160;            // dots per inch; 160 dpi is 1 dp = 1 px
  Vec4 safeArea{0, 0, 0, 0};  // insets in pixels: left, top, right, bottom
};

struct WorldOptions {
  std::string contentDir = CW_CONTENT_DIR;
  uint32_t seed = 12345;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const WorldOptions& options() const { return options_; }
  Time& time() { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Screen& screen() { return screen_; }

  // ---- frame ----
  void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
  // Runs one frame.
  void Step();
  // Runs frames until `seconds` of unscaled time have passed.
  void RunFor(double seconds);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- objects ----
  // A new live object (active) at the scene root or under `parent`.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; the object and everything below it.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Moves a root object (or the root above it) to the persistent root.
  void DontDestroyOnLoad(GameObject* object);
  // Instantiates content/prefabs/NAME.json under `parent` (or at the root).
  GameObject* Instantiate(std::string_view prefab, GameObject* parent = nullptr);
  // Spawns a copy of `prefab` with its root at a world position and rotation, under `parent` (or at
  // the root); its components wake up there. nullptr (quietly) for an empty prefab field.
  GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr);

  // The object with that id, or nullptr once it is destroyed (its memory is freed at the end of the frame).
  GameObject* Resolve(ObjectId id) const;
  // Objects alive now (scene and persistent, destroyed ones until the frame ends).
  size_t objectCount() const;

  // "/A/B" by path from the root (inactive objects too), otherwise the first active object by name.
  GameObject* Find(std::string_view pathOrName) const;
  // All objects with that name (active or not), for unique-name look-ups.
  std::vector<GameObject*> FindAllNamed(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  // Calls `fn` for every object, depth first; active ones only unless includeInactive.
  void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = false) const;
  const std::vector<GameObject*>& sceneRoots() const;
  const std::vector<GameObject*>& persistentRoots() const;

  // ---- scenes ----
  // Loads content/scenes/NAME.json, replacing the current scene at the end of this frame.
  // A scene that does not load leaves the current one running; false and a warning then.
  bool LoadScene(std::string_view name);
  // Loads NAME now, replacing the current scene (start-up and tests).
  bool LoadSceneNow(std::string_view name);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
  const std::string& activeScene() const;
  // The reason the last scene load failed, or empty.
  const std::string& loadError() const;

  // ---- components an area walks every frame ----
  // The enabled components of kind T, in the order they were enabled. A component keeps its own entry:
  // Track(this) in OnEnable, Untrack(this) in OnDisable. Cheaper than walking the scene each frame.
  // Removals are gathered and applied in one sweep at the next read or add, so tearing down a scene
  // of N components costs N, not N squared.
  template <class T>
  std::vector<T*>& Tracked() {
    return TrackedOf<T>().Settled();
  }
  template <class T>
  void Track(T* c) {
    TrackedOf<T>().Settled().push_back(c);
  }
  template <class T>
  void Untrack(T* c) {
    TrackedOf<T>().leaving.insert(c);
  }

  // The world's loaded assets of kind T, by key.
  template <class T, class Key = std::string>
  AssetCache<T, Key>& Assets();

  // ---- subsystems ----
  template <class T, class... A>
  T& AddSubsystem(A&&... args);
  template <class T>
  T* Get() const;

  // Timed calls and routines.
  Scheduler& scheduler();

  // ---- used by components ----
  void SetComponentEnabled(Component& c, bool enabled);
  // Moves `o` under `parent` (nullptr: the scene root), keeping the lists and activity right.
  void Reparent(GameObject& o, GameObject* parent);

 private:
  friend class GameObject;

  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c, bool stopRoutines);
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  void RunPendingStarts();
  void RunList(UpdateList list);
  void ProcessDestroys();
  // Destroys `o` and everything below it; it stays in its parent's or the root list until DropFromLists.
  void DestroyNow(GameObject& o);
  // Takes the destroyed objects among `destroyed` out of their parents' children and the root lists.
  void DropFromLists(const std::vector<GameObject*>& destroyed);
  void CompactLists();
  void SwitchScene(PreparedScene& next);
  // Builds a prefab and makes it live under `parent`, at a world pose if one is given.
  GameObject* InstantiateAt(std::string_view prefab, GameObject* parent, const std::pair<Vec3, Quat>* pose);
  void MakeLive(std::vector<std::unique_ptr<GameObject>>& owned, const std::vector<GameObject*>& roots,
                GameObject* parent);
  void FreeSceneObjects();
  void FreeDestroyedObjects();
  ObjectId Register(GameObject& o);
  void Unregister(ObjectId id);

  WorldOptions options_;
  uint32_t number_ = 0;  // in the process's table of live worlds; object ids carry it
  std::function<int64_t()> previousLogClock_;
  Time time_;
  Input input_;
  Random random_;
  Screen screen_;
  std::unique_ptr<Clock> clock_;
  bool quitRequested_ = false;

  // Object ids: slot index and serial; freed slots are reused with a new serial. Kept out of the
  // inside, which is torn down last: the objects it may still hold give their slots back.
  struct ObjectSlot {
    GameObject* object = nullptr;
    uint64_t serial = 0;
  };
  std::vector<ObjectSlot> slots_;
  std::vector<uint32_t> freeSlots_;

  // One kind's tracked components and those untracked since the last sweep.
  template <class T>
  struct TrackedList {
    std::vector<T*> items;
    std::unordered_set<const T*> leaving;
    std::vector<T*>& Settled() {
      if (!leaving.empty()) {
        std::erase_if(items, [&](T* c) { return leaving.count(c) > 0; });
        leaving.clear();
      }
      return items;
    }
  };
  template <class T>
  TrackedList<T>& TrackedOf();
  // The type-erased store of one kind's tracked list or asset cache; empty until first made.
  std::shared_ptr<void>& TrackedSlot(std::type_index type);
  std::shared_ptr<void>& AssetSlot(std::type_index type);
  void AdoptSubsystem(std::type_index type, std::unique_ptr<Subsystem> s);
  Subsystem* SubsystemOf(std::type_index type) const;

  // Objects, update lists, queues, scenes, subsystems and caches (world_inside.h).
  struct Inside;
  std::unique_ptr<Inside> in_;
};

template <class T, class... A>
T& World::AddSubsystem(A&&... args) {
  auto s = std::make_unique<T>(std::forward<A>(args)...);
  T& ref = *s;
  AdoptSubsystem(typeid(T), std::move(s));
  return ref;
}

template <class T>
World::TrackedList<T>& World::TrackedOf() {
  auto& slot = TrackedSlot(typeid(T));
  if (!slot) slot = std::make_shared<TrackedList<T>>();
  return *static_cast<TrackedList<T>*>(slot.get());
}

template <class T, class Key>
AssetCache<T, Key>& World::Assets() {
  auto& slot = AssetSlot(typeid(AssetCache<T, Key>));
  if (!slot) slot = std::make_shared<AssetCache<T, Key>>();
  return *static_cast<AssetCache<T, Key>*>(slot.get());
}

template <class T>
T* World::Get() const {
  return static_cast<T*>(SubsystemOf(typeid(T)));
}

template <class T>
T* World::FindObjectOfType() const {
  T* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (!found) found = o.GetComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
  std::vector<T*> out;
  ForEachObject([&](GameObject& o) {
    for (T* t : o.GetComponents<T>()) out.push_back(t);
  });
  return out;
}

}  // namespace cw
