/*
 * Owns the game objects and drives them: Step advances the clocks, then runs input, pending
 * starts, fixed steps, updates, scheduled events and late updates, and after those the frame's
 * destroys, any scene switch and rendering. Objects go live through CreateObject or MakeLive, and
 * activation then feeds components into the update lists and the queue of pending starts. Destroy
 * only queues; the teardown runs at the end of the frame and memory is freed last, because lists,
 * queues and events hold plain pointers. SwitchScene follows the same order for a whole scene.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world_inside.h"

namespace cw {
namespace {
// The live worlds by number. An object id names its world's number, so a reference resolves in its own
// world and reads as empty once that world is gone.
std::vector<World*> gWorlds;
// Slots and world numbers are reused but serials are not, so an old id fails the comparison in
// Resolve even when its slot holds a new object. Counting from 1 leaves 0 to mean no object.
uint64_t gNextSerial = 1;  // object serials, unique in the process
// With the default step of 20 ms, a frame of 200 ms has ten steps due: eight run and the remaining
// 40 ms are dropped from physics, though game time still advances by the full 200 ms.
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

World::World(WorldOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      in_(std::make_unique<Inside>(*this, time_, options_.contentDir)) {
  const auto free = std::find(gWorlds.begin(), gWorlds.end(), nullptr);
  // Takes the first number left by a destroyed world, or the next new one. It is computed before
  // push_back, which may invalidate the iterator.
  number_ = static_cast<uint32_t>(free - gWorlds.begin());
  if (free == gWorlds.end())
    gWorlds.push_back(this);
  else
    *free = this;
  clock_ = std::make_unique<FixedClock>();
  // The lambda holds this world, so the destructor has to put the earlier log clock back.
  previousLogClock_ = SetLogClock([this] { return time_.timeUs(); });
}

World::~World() {
  for (auto& s : in_->subsystems) s->OnSceneUnload();
  in_->scheduler.Clear();
  // Components may touch subsystems in OnDestroy, so objects go before subsystems.
  // Taken out of the root lists first, so that tearing down many roots stays linear.
  for (GameObject* r : std::exchange(in_->sceneRoots, {})) DestroyNow(*r);
  for (GameObject* r : std::exchange(in_->persistentRoots, {})) DestroyNow(*r);
  in_->scheduler.Clear();  // what their OnDisable and OnDestroy scheduled
  in_->objects.clear();
  in_->subsystems.clear();
  // Given up only after objects and subsystems are gone, so ResolveObject can still reach this
  // world during their teardown.
  gWorlds[number_] = nullptr;
  SetLogClock(std::move(previousLogClock_));
}

size_t World::objectCount() const {
  return in_->objects.size();
}
const std::vector<GameObject*>& World::sceneRoots() const {
  return in_->sceneRoots;
}
const std::vector<GameObject*>& World::persistentRoots() const {
  return in_->persistentRoots;
}
const std::string& World::activeScene() const {
  return in_->scenes.activeScene();
}
const std::string& World::loadError() const {
  return in_->scenes.loadError();
}
Scheduler& World::scheduler() {
  return in_->scheduler;
}
std::shared_ptr<void>& World::TrackedSlot(std::type_index type) {
  return in_->tracked[type];
}
std::shared_ptr<void>& World::AssetSlot(std::type_index type) {
  return in_->assets[type];
}
void World::AdoptSubsystem(std::type_index type, std::unique_ptr<Subsystem> s) {
  // The plain pointer is recorded first because the move empties s. Subsystems get their frame
  // callbacks in the order they were adopted.
  in_->subsystemByType[type] = s.get();
  in_->subsystems.push_back(std::move(s));
}
Subsystem* World::SubsystemOf(std::type_index type) const {
  auto it = in_->subsystemByType.find(type);
  return it == in_->subsystemByType.end() ? nullptr : it->second;
}

// frame

void World::Step() {
  const int64_t unscaled = clock_->NextFrameUs();
  ++time_.frame_;
  time_.unscaledDeltaUs_ = unscaled;
  time_.unscaledUs_ += unscaled;
  // A hold forces the scale to 0 without touching the game's own time scale. At scale 0.5 a frame
  // of 16667 us adds 8334 us of game time.
  const double scale = time_.holds_ > 0 ? 0.0 : time_.timeScale_;
  const int64_t scaled = static_cast<int64_t>(std::llround(static_cast<double>(unscaled) * scale));
  time_.deltaUs_ = scaled;
  time_.timeUs_ += scaled;

  for (auto& s : in_->subsystems) s->OnInput();

  RunPendingStarts();
  time_.fixedAccumUs_ += scaled;
  int steps = 0;
  // Leftover time carries over, so a frame may run no step at all: frames of 16667 us against a
  // step of 20000 us run none, then one with 13334 us left over. A step of 0 is kept out because
  // it would never use up the accumulator.
  while (time_.fixedStepUs_ > 0 && time_.fixedAccumUs_ >= time_.fixedStepUs_) {
    time_.fixedAccumUs_ -= time_.fixedStepUs_;
    if (++steps > kMaxStepsPerFrame) {
      time_.fixedAccumUs_ = 0;  // too far behind: drop the rest rather than stall
      break;
    }
    // While this is set, deltaTime() returns the fixed step, for components and subsystems alike.
    // It is cleared before the starts below, which therefore see the frame's own duration.
    time_.inFixedStep_ = true;
    RunList(UpdateList::FixedUpdate);
    for (auto& s : in_->subsystems) s->OnPhysicsStep(time_.fixedDeltaTime());
    time_.inFixedStep_ = false;
    // Components enabled during this step get their Start before the next one.
    RunPendingStarts();
  }

  RunPendingStarts();
  RunList(UpdateList::Update);
  in_->scheduler.RunTimedCalls();
  in_->scheduler.RunRoutines();
  for (auto& s : in_->subsystems) s->OnTweens();
  RunList(UpdateList::LateUpdate);

  // The order matters: ending components first clears their list entries and scheduled events, and
  // only then is their memory freed. The switch comes after this, so the new scene is rendered in
  // this frame and gets its Start calls in the next.
  ProcessDestroys();
  CompactLists();
  FreeDestroyedObjects();
  if (std::unique_ptr<PreparedScene> next = in_->scenes.TakeDue()) SwitchScene(*next);
  for (auto& s : in_->subsystems) s->OnRender();
  input_.EndFrame();
}

void World::RunFor(double seconds) {
  // The end is set in unscaled time, so this returns even while the game is paused. Whole frames
  // run: 0.1 s at 16667 us per frame takes six steps.
  const int64_t end = time_.unscaledUs_ + static_cast<int64_t>(seconds * 1e6 + 0.5);
  while (time_.unscaledUs_ < end && !quitRequested_) Step();
}

void World::RunList(UpdateList list) {
  // By index and count: components enabled during the walk join the next one.
  auto& l = in_->lists[static_cast<int>(list)];
  const size_t n = l.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = l[i];
    // An entry is null once its component was disabled in this walk or since the last compaction.
    // One that is enabled but not yet started waits for its Start.
    if (!c || !c->started_) continue;
    switch (list) {
      case UpdateList::Update:
        c->Update();
        break;
      case UpdateList::FixedUpdate:
        c->FixedUpdate();
        break;
      case UpdateList::LateUpdate:
        c->LateUpdate();
        break;
    }
  }
}

void World::RunPendingStarts() {
  while (!in_->pendingStart.empty()) {
    for (auto& s : in_->subsystems) s->OnBeforeStart();
    // Start may enable further components. They land in the emptied queue, and the outer loop
    // repeats until none are left.
    std::vector<Component*> batch;
    batch.swap(in_->pendingStart);
    for (Component* c : batch) {
      // A component disabled before its Start is dropped here and queued again when it is next
      // enabled. One that was switched off and on in between may be queued twice; started_ lets
      // only the first entry through.
      if (c->destroyed_ || c->started_ || !c->enabledCalled_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

// lifecycle

void World::ActivateComponent(Component& c) {
  // Awake runs once, even for a disabled component. It may itself disable or destroy things, so
  // the conditions for OnEnable are tested after it.
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.destroyed_ || !c.enabled_ || c.enabledCalled_ || !c.object_->activeInHierarchy_) return;
  c.enabledCalled_ = true;
  AddToLists(c);
  if (!c.started_) in_->pendingStart.push_back(&c);
  c.OnEnable();
}

void World::DeactivateComponent(Component& c, bool stopRoutines) {
  // This comes before the early return because a disabled component keeps its routines: it has
  // already had its OnDisable, yet its routines must still end when the object is deactivated.
  if (stopRoutines) in_->scheduler.StopRoutines(c);
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  RemoveFromLists(c);
  c.OnDisable();
}

void World::SetComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // On an object that is not live or not active only the flag changes; ActivateComponent reads it
  // when the object becomes active.
  if (!c.object_->live_ || !c.object_->activeInHierarchy_) return;
  if (enabled)
    ActivateComponent(c);
  else
    DeactivateComponent(c, false);  // disabling a component leaves its routines running
}

void World::AddToLists(Component& c) {
  for (int i = 0; i < kUpdateListCount; ++i)
    if (c.hooks_ & (1u << i) && c.slot_[i] < 0) {
      // Bit i of hooks_ stands for list i, and slot_[i] remembers the position so that removal
      // needs no search; -1 means not listed.
      c.slot_[i] = static_cast<int32_t>(in_->lists[i].size());
      in_->lists[i].push_back(&c);
    }
}

void World::RemoveFromLists(Component& c) {
  for (int i = 0; i < kUpdateListCount; ++i)
    if (c.slot_[i] >= 0) {
      // The entry is nulled, not erased, so the positions of the others hold while RunList walks
      // the list.
      in_->lists[i][c.slot_[i]] = nullptr;
      c.slot_[i] = -1;
    }
}

void World::CompactLists() {
  for (auto& l : in_->lists) {
    size_t out = 0;
    for (size_t i = 0; i < l.size(); ++i)
      if (l[i]) {
        const int list = static_cast<int>(&l - in_->lists);
        // Entries keep their order and learn their new position: [a, null, b] becomes [a, b], and
        // b's slot goes from 2 to 1.
        l[i]->slot_[list] = static_cast<int32_t>(out);
        l[out++] = l[i];
      }
    l.resize(out);
  }
}

// objects

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  in_->objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = in_->objects.back().get();
  o->live_ = true;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  } else {
    in_->sceneRoots.push_back(o);
  }
  o->UpdateActiveInHierarchy(!parent || parent->activeInHierarchy_);
  return o;
}

void World::Reparent(GameObject& o, GameObject* parent) {
  auto removeFrom = [&](std::vector<GameObject*>& v) { std::erase(v, &o); };
  // An object still being built has no parent and is in no root list, hence the live_ checks. A
  // live object left without a parent joins the scene roots, even if it was a persistent root
  // before.
  if (o.parent_)
    removeFrom(o.parent_->children_);
  else if (o.live_) {
    removeFrom(in_->sceneRoots);
    removeFrom(in_->persistentRoots);
  }
  o.parent_ = parent;
  if (parent)
    parent->children_.push_back(&o);
  else if (o.live_)
    in_->sceneRoots.push_back(&o);
  if (o.live_) o.UpdateActiveInHierarchy(!parent || parent->activeInHierarchy_);
}

void World::Destroy(GameObject* o) {
  if (!o || o->destroyQueued_ || o->destroyed_) return;
  // The flag keeps an object from being queued twice. Components have no such flag;
  // ProcessDestroys skips a repeated one by its destroyed_ mark.
  o->destroyQueued_ = true;
  in_->destroyQueue.push_back(o);
}

void World::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  in_->componentDestroyQueue.push_back(c);
}

void World::ProcessDestroys() {
  // OnDisable and OnDestroy may destroy more, so each round swaps the queues out and the loop runs
  // until both stay empty.
  while (!in_->destroyQueue.empty() || !in_->componentDestroyQueue.empty()) {
    std::vector<Component*> comps;
    comps.swap(in_->componentDestroyQueue);
    for (Component* c : comps) {
      if (c->destroyed_) continue;
      DeactivateComponent(*c, true);
      if (c->awoken_) c->OnDestroy();
      c->destroyed_ = true;
    }
    std::vector<GameObject*> objs;
    objs.swap(in_->destroyQueue);
    for (GameObject* o : objs) DestroyNow(*o);
    DropFromLists(objs);
  }
  in_->scheduler.Collect();
}

void World::DropFromLists(const std::vector<GameObject*>& destroyed) {
  // Each list is swept once, however many of its entries went: destroying N siblings costs N.
  std::vector<GameObject*> parents;
  bool roots = false;
  // Where the parent was destroyed too, its child list is left alone, as it goes away with the
  // parent.
  for (GameObject* o : destroyed) {
    if (!o->parent_)
      roots = true;
    else if (!o->parent_->destroyed_)
      parents.push_back(o->parent_);
  }
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  for (GameObject* p : parents)
    std::erase_if(p->children_, [](GameObject* c) {
      if (!c->destroyed_) return false;
      c->parent_ = nullptr;
      return true;
    });
  if (roots) {
    auto gone = [](GameObject* r) { return r->destroyed_; };
    std::erase_if(in_->sceneRoots, gone);
    std::erase_if(in_->persistentRoots, gone);
  }
}

void World::DestroyNow(GameObject& o) {
  // Marked before any callback runs, so a nested call returns at once and Resolve already gives
  // null for the object. The object is neither unlinked nor freed here: callers clear the lists,
  // and memory goes later.
  if (o.destroyed_) return;
  // Deactivate the whole subtree first: OnDisable runs and routines stop.
  o.destroyed_ = true;
  in_->destroyedThisFrame = true;
  if (o.live_) {
    o.activeInHierarchy_ = true;  // force the change below to run
    o.UpdateActiveInHierarchy(false);
  }
  // Works on a copy, since callbacks may change the child list. Children get OnDestroy before the
  // components of their parent.
  for (GameObject* c : std::vector<GameObject*>(o.children_)) DestroyNow(*c);
  for (auto& c : o.components_) {
    if (c->destroyed_) continue;
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
  }
  for (auto& s : in_->subsystems) s->OnObjectDestroyed(o);
}

void World::DontDestroyOnLoad(GameObject* o) {
  // Persistence is kept per root, so asking for a child keeps its whole tree.
  if (!o) return;
  while (o->parent_) o = o->parent_;
  if (std::find(in_->persistentRoots.begin(), in_->persistentRoots.end(), o) != in_->persistentRoots.end()) return;
  std::erase(in_->sceneRoots, o);
  in_->persistentRoots.push_back(o);
}

GameObject* World::Instantiate(std::string_view prefab, GameObject* parent) {
  return InstantiateAt(prefab, parent, nullptr);
}

GameObject* World::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
  if (prefab.empty()) return nullptr;
  const std::pair<Vec3, Quat> pose{position, rotation};
  return InstantiateAt(prefab.name, parent, &pose);
}

GameObject* World::InstantiateAt(std::string_view prefab, GameObject* parent, const std::pair<Vec3, Quat>* pose) {
  BuiltObjects built;
  try {
    built = BuildPrefab(*this, options_.contentDir, std::string(prefab));
  } catch (const ContentError& e) {
    Warn(e.what());
    return nullptr;
  }
  GameObject* root = built.roots.front();
  // The pose is set before the copy goes live, so its Awake already sees it.
  if (pose) {
    Transform& t = root->transform();
    const auto [position, rotation] = *pose;
    // The copy has no parent until MakeLive, so the world pose is converted by hand: under an
    // unrotated, unscaled parent at (10, 0, 0), position (12, 0, 0) becomes local (2, 0, 0).
    t.SetLocalPosition(parent ? parent->transform().InverseTransformPoint(position) : position);
    t.SetLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * rotation : rotation);
  }
  MakeLive(built.owned, built.roots, parent);
  return root;
}

void World::MakeLive(std::vector<std::unique_ptr<GameObject>>& owned, const std::vector<GameObject*>& roots,
                     GameObject* parent) {
  // Every object is marked live, linked and owned by the world before the first one is activated,
  // so an Awake can already find the others. Moving the owners leaves the pointers in roots valid.
  for (auto& o : owned) o->live_ = true;
  for (GameObject* r : roots) {
    r->parent_ = parent;
    if (parent)
      parent->children_.push_back(r);
    else
      in_->sceneRoots.push_back(r);
  }
  for (auto& o : owned) in_->objects.push_back(std::move(o));
  owned.clear();
  for (GameObject* r : roots) r->UpdateActiveInHierarchy(!parent || parent->activeInHierarchy_);
}

namespace {
void Walk(GameObject& o, const std::function<void(GameObject&)>& fn, bool includeInactive) {
  if (!includeInactive && !o.activeInHierarchy()) return;
  if (o.IsDestroyed()) return;
  fn(o);
  // The size is read anew on each pass because fn may add children.
  for (size_t i = 0; i < o.children().size(); ++i) Walk(*o.children()[i], fn, includeInactive);
}
}  // namespace

void World::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
  for (size_t i = 0; i < in_->sceneRoots.size(); ++i) Walk(*in_->sceneRoots[i], fn, includeInactive);
  for (size_t i = 0; i < in_->persistentRoots.size(); ++i) Walk(*in_->persistentRoots[i], fn, includeInactive);
}

GameObject* World::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  if (path[0] == '/') {
    path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // For "/Canvas/pnGamePlay", first is "Canvas" and rest is "pnGamePlay". Several roots may
    // share a name, so the search goes on to the next when one lacks the rest of the path.
    for (const auto* roots : {&in_->sceneRoots, &in_->persistentRoots})
      for (GameObject* r : *roots)
        if (r->name() == first && !r->IsDestroyed()) {
          if (rest.empty()) return r;
          if (Transform* t = r->transform().Find(rest)) return &t->gameObject();
        }
    return nullptr;
  }
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    // The walk cannot be stopped early, so the test on found keeps the first match.
    if (!found && o.name() == path) found = &o;
  });
  return found;
}

std::vector<GameObject*> World::FindAllNamed(std::string_view name) const {
  std::vector<GameObject*> out;
  ForEachObject(
      [&](GameObject& o) {
        if (o.name() == name) out.push_back(&o);
      },
      true);
  return out;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (!found && o.tag() == tag) found = &o;
  });
  return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& o) {
    if (o.tag() == tag) out.push_back(&o);
  });
  return out;
}

// scenes

bool World::LoadScene(std::string_view name) {
  return in_->scenes.Request(name);
}

bool World::LoadSceneNow(std::string_view name) {
  if (!in_->scenes.Request(name)) return false;
  // Switches inside this call instead of at the end of the frame; pointers to objects of the old
  // scene are dead once it returns.
  SwitchScene(*in_->scenes.TakeDue());
  return true;
}

std::shared_ptr<AsyncSceneLoad> World::LoadSceneAsync(std::string_view name) {
  return in_->scenes.RequestAsync(name);
}

// ids

ObjectId World::Register(GameObject& o) {
  uint32_t index;
  if (freeSlots_.empty()) {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  }
  // If slot 3 was given up with serial 7 and is reused with serial 12, an id still carrying 7 no
  // longer resolves.
  slots_[index] = {&o, gNextSerial++};
  return {index, number_, slots_[index].serial};
}

void World::Unregister(ObjectId id) {
  // A repeated call fails the serial test, which keeps an index from entering freeSlots_ twice.
  if (id.index >= slots_.size() || slots_[id.index].serial != id.serial) return;
  slots_[id.index] = {};
  freeSlots_.push_back(id.index);
}

GameObject* World::Resolve(ObjectId id) const {
  if (id.index >= slots_.size()) return nullptr;
  const ObjectSlot& s = slots_[id.index];
  // A destroyed object reads as null at once, though its memory lasts longer. The world number is
  // not checked here; ResolveObject picks the world by it.
  return s.serial == id.serial && s.object && !s.object->destroyed_ ? s.object : nullptr;
}

GameObject* ResolveObject(ObjectId id) {
  if (!id.serial || id.world >= gWorlds.size() || !gWorlds[id.world]) return nullptr;
  return gWorlds[id.world]->Resolve(id);
}
ObjectId IdOf(const GameObject* o) {
  return o->id();
}
ObjectId IdOf(const Transform* t) {
  return t->gameObject().id();
}
ObjectId IdOf(const Component* c) {
  return c->gameObject().id();
}
bool IsDestroyedComponent(const Component* c) {
  return c->IsDestroyed();
}

// Destroyed objects leave memory at the end of the frame, once nothing of the frame points at them.
void World::FreeDestroyedObjects() {
  // Reads and resets the flag, so a frame in which no object was destroyed skips both sweeps. The
  // pending starts are swept first because the test reads the components.
  if (!std::exchange(in_->destroyedThisFrame, false)) return;
  std::erase_if(in_->pendingStart, [](Component* c) { return c->destroyed_; });
  std::erase_if(in_->objects, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void World::FreeSceneObjects() {
  std::erase_if(in_->objects, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_ || !o->persistent(); });
}

void World::SwitchScene(PreparedScene& next) {
  for (auto& s : in_->subsystems) s->OnSceneUnload();
  for (GameObject* r : std::exchange(in_->sceneRoots, {})) DestroyNow(*r);
  in_->destroyQueue.clear();
  in_->componentDestroyQueue.clear();
  // Both queues were just emptied, so what remains to do here is Collect: it drops the old scene's
  // events while their owners can still be read.
  ProcessDestroys();
  std::erase_if(in_->pendingStart, [](Component* c) { return c->destroyed_; });
  CompactLists();
  FreeSceneObjects();
  // Recorded before MakeLive, so the switch is known by the time the new objects run Awake.
  // Subsystems hear of the loaded scene after that, but before any Start.
  in_->scenes.Switched(next.name);
  MakeLive(next.built.owned, next.built.roots, nullptr);
  for (auto& s : in_->subsystems) s->OnSceneLoaded();
}

}  // namespace cw
