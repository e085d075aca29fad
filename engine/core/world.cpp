#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_loader.h"

namespace cw {
namespace {
World* gCurrent = nullptr;
uint64_t gNextSerial = 1;  // object serials, unique in the process
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

struct World::Timer {
  Component* owner;
  const OpInfo* op;
  int64_t dueUs;
  int64_t periodUs;  // 0: once
  int64_t notBeforeFrame;
  bool done = false;
};

struct World::RoutineSlot {
  RoutineId id;
  Component* owner;
  Routine::Handle handle;
  bool stopped = false;
};

struct World::PreparedScene {
  std::string name;
  BuiltObjects built;
};

World::World(WorldOptions options) : options_(std::move(options)), random_(options_.seed) {
  previous_ = gCurrent;
  gCurrent = this;
  clock_ = std::make_unique<FixedClock>();
  SetLogClock([this] { return time_.timeUs(); });
}

World::~World() {
  for (auto& s : subsystems_) s->OnSceneUnload();
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  timers_.clear();
  // Components may touch subsystems in OnDestroy, so objects go before subsystems.
  // Taken out of the root lists first, so that tearing down many roots stays linear.
  for (GameObject* r : std::exchange(sceneRoots_, {})) DestroyNow(*r);
  for (GameObject* r : std::exchange(persistentRoots_, {})) DestroyNow(*r);
  CleanRoutines();
  objects_.clear();
  subsystems_.clear();
  gCurrent = previous_;
  if (gCurrent) {
    World* w = gCurrent;
    SetLogClock([w] { return w->time_.timeUs(); });
  } else {
    SetLogClock(nullptr);
  }
}

World& World::Current() {
  return *gCurrent;
}
bool World::HasCurrent() {
  return gCurrent != nullptr;
}

// frame

void World::Step() {
  const int64_t unscaled = clock_->NextFrameUs();
  ++time_.frame_;
  time_.unscaledDeltaUs_ = unscaled;
  time_.unscaledUs_ += unscaled;
  const int64_t scaled = static_cast<int64_t>(std::llround(static_cast<double>(unscaled) * time_.timeScale_));
  time_.deltaUs_ = scaled;
  time_.timeUs_ += scaled;

  for (auto& s : subsystems_) s->OnInput();

  RunPendingStarts();
  time_.fixedAccumUs_ += scaled;
  int steps = 0;
  while (time_.fixedStepUs_ > 0 && time_.fixedAccumUs_ >= time_.fixedStepUs_) {
    time_.fixedAccumUs_ -= time_.fixedStepUs_;
    if (++steps > kMaxStepsPerFrame) {
      time_.fixedAccumUs_ = 0;  // too far behind: drop the rest rather than stall
      break;
    }
    time_.inFixedStep_ = true;
    RunList(1);
    for (auto& s : subsystems_) s->OnPhysicsStep(time_.fixedDeltaTime());
    time_.inFixedStep_ = false;
    RunPendingStarts();
  }

  RunPendingStarts();
  RunList(0);
  RunTimers();
  RunRoutines();
  for (auto& s : subsystems_) s->OnTweens();
  RunList(2);

  ProcessDestroys();
  CompactLists();
  FreeDestroyedObjects();
  // A background load holds, built, at 0.9 until activation is allowed.
  if (asyncLoad_ && asyncPrepared_ && asyncLoad_->allowSceneActivation && !pendingScene_)
    pendingScene_ = std::move(asyncPrepared_);
  if (pendingScene_) SwitchScene();
  for (auto& s : subsystems_) s->OnRender();
  input_.EndFrame();
}

void World::RunFor(double seconds) {
  const int64_t end = time_.unscaledUs_ + static_cast<int64_t>(seconds * 1e6 + 0.5);
  while (time_.unscaledUs_ < end && !quitRequested_) Step();
}

void World::RunList(int list) {
  auto& l = lists_[list];
  const size_t n = l.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = l[i];
    if (!c || !c->started_) continue;
    switch (list) {
      case 0:
        c->Update();
        break;
      case 1:
        c->FixedUpdate();
        break;
      default:
        c->LateUpdate();
        break;
    }
  }
}

void World::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    for (auto& s : subsystems_) s->OnBeforeStart();
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      if (c->destroyed_ || c->started_ || !c->enabledCalled_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

// lifecycle

void World::ActivateComponent(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.destroyed_ || !c.enabled_ || c.enabledCalled_ || !c.object_->activeInHierarchy_) return;
  c.enabledCalled_ = true;
  AddToLists(c);
  if (!c.started_) pendingStart_.push_back(&c);
  c.OnEnable();
}

void World::DeactivateComponent(Component& c, bool stopRoutines) {
  if (stopRoutines) StopRoutines(c);
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  RemoveFromLists(c);
  c.OnDisable();
}

void World::SetComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  if (!c.object_->live_ || !c.object_->activeInHierarchy_) return;
  if (enabled)
    ActivateComponent(c);
  else
    DeactivateComponent(c, false);  // disabling a component leaves its routines running
}

void World::AddToLists(Component& c) {
  for (int i = 0; i < 3; ++i)
    if (c.hooks_ & (1u << i) && c.slot_[i] < 0) {
      c.slot_[i] = static_cast<int32_t>(lists_[i].size());
      lists_[i].push_back(&c);
    }
}

void World::RemoveFromLists(Component& c) {
  for (int i = 0; i < 3; ++i)
    if (c.slot_[i] >= 0) {
      lists_[i][c.slot_[i]] = nullptr;
      c.slot_[i] = -1;
    }
}

void World::CompactLists() {
  for (auto& l : lists_) {
    size_t out = 0;
    for (size_t i = 0; i < l.size(); ++i)
      if (l[i]) {
        const int list = static_cast<int>(&l - lists_);
        l[i]->slot_[list] = static_cast<int32_t>(out);
        l[out++] = l[i];
      }
    l.resize(out);
  }
  std::erase_if(timers_, [](const Timer& t) { return t.done || t.owner->destroyed_; });
}

// objects

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = objects_.back().get();
  o->live_ = true;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  } else {
    sceneRoots_.push_back(o);
  }
  o->UpdateActiveInHierarchy(!parent || parent->activeInHierarchy_);
  return o;
}

void World::Reparent(GameObject& o, GameObject* parent) {
  auto removeFrom = [&](std::vector<GameObject*>& v) { std::erase(v, &o); };
  if (o.parent_)
    removeFrom(o.parent_->children_);
  else if (o.live_) {
    removeFrom(sceneRoots_);
    removeFrom(persistentRoots_);
  }
  o.parent_ = parent;
  if (parent)
    parent->children_.push_back(&o);
  else if (o.live_)
    sceneRoots_.push_back(&o);
  if (o.live_) o.UpdateActiveInHierarchy(!parent || parent->activeInHierarchy_);
}

void World::Destroy(GameObject* o) {
  if (!o || o->destroyQueued_ || o->destroyed_) return;
  o->destroyQueued_ = true;
  destroyQueue_.push_back(o);
}

void World::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  componentDestroyQueue_.push_back(c);
}

void World::ProcessDestroys() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      if (c->destroyed_) continue;
      DeactivateComponent(*c, true);
      if (c->awoken_) c->OnDestroy();
      c->destroyed_ = true;
    }
    std::vector<GameObject*> objs;
    objs.swap(destroyQueue_);
    for (GameObject* o : objs) DestroyNow(*o);
  }
  CleanRoutines();
}

void World::DestroyNow(GameObject& o) {
  if (o.destroyed_) return;
  // Deactivate the whole subtree first: OnDisable runs and routines stop.
  o.destroyed_ = true;
  destroyedThisFrame_ = true;
  if (o.live_) {
    o.activeInHierarchy_ = true;  // force the change below to run
    o.UpdateActiveInHierarchy(false);
  }
  for (GameObject* c : std::vector<GameObject*>(o.children_)) DestroyNow(*c);
  for (auto& c : o.components_) {
    if (c->destroyed_) continue;
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
  }
  for (auto& s : subsystems_) s->OnObjectDestroyed(o);
  if (o.parent_ && !o.parent_->destroyed_) {
    std::erase(o.parent_->children_, &o);
    o.parent_ = nullptr;
  } else if (!o.parent_) {
    std::erase(sceneRoots_, &o);
    std::erase(persistentRoots_, &o);
  }
}

void World::DontDestroyOnLoad(GameObject* o) {
  if (!o) return;
  while (o->parent_) o = o->parent_;
  if (std::find(persistentRoots_.begin(), persistentRoots_.end(), o) != persistentRoots_.end()) return;
  std::erase(sceneRoots_, o);
  persistentRoots_.push_back(o);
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
    t.SetLocalPosition(parent ? parent->transform().InverseTransformPoint(position) : position);
    t.SetLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * rotation : rotation);
  }
  MakeLive(built.owned, built.roots, parent);
  return root;
}

void World::MakeLive(std::vector<std::unique_ptr<GameObject>>& owned, const std::vector<GameObject*>& roots,
                     GameObject* parent) {
  for (auto& o : owned) o->live_ = true;
  for (GameObject* r : roots) {
    r->parent_ = parent;
    if (parent)
      parent->children_.push_back(r);
    else
      sceneRoots_.push_back(r);
  }
  for (auto& o : owned) objects_.push_back(std::move(o));
  owned.clear();
  for (GameObject* r : roots) r->UpdateActiveInHierarchy(!parent || parent->activeInHierarchy_);
}

namespace {
void Walk(GameObject& o, const std::function<void(GameObject&)>& fn, bool includeInactive) {
  if (!includeInactive && !o.activeInHierarchy()) return;
  if (o.IsDestroyed()) return;
  fn(o);
  for (size_t i = 0; i < o.children().size(); ++i) Walk(*o.children()[i], fn, includeInactive);
}
}  // namespace

void World::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
  for (size_t i = 0; i < sceneRoots_.size(); ++i) Walk(*sceneRoots_[i], fn, includeInactive);
  for (size_t i = 0; i < persistentRoots_.size(); ++i) Walk(*persistentRoots_[i], fn, includeInactive);
}

GameObject* World::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  if (path[0] == '/') {
    path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto* roots : {&sceneRoots_, &persistentRoots_})
      for (GameObject* r : *roots)
        if (r->name() == first && !r->IsDestroyed()) {
          if (rest.empty()) return r;
          if (Transform* t = r->transform().Find(rest)) return &t->gameObject();
        }
    return nullptr;
  }
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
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

// timed calls

void World::Invoke(Component& c, std::string_view op, float delay, float period) {
  const OpInfo* info = c.type() ? c.type()->FindOp(op) : nullptr;
  if (!info) {
    Warn(fmt::format("Invoke: {} has no operation '{}'", c.type() ? c.type()->name : "this component", op));
    return;
  }
  Timer t{&c, info, time_.timeUs_ + std::llround(std::max(0.0f, delay) * 1e6), std::llround(period * 1e6),
          time_.frame_};
  timers_.push_back(t);
}

void World::CancelInvoke(Component& c, std::string_view op) {
  for (Timer& t : timers_)
    if (t.owner == &c && (op.empty() || t.op->name == op)) t.done = true;
}

bool World::IsInvoking(const Component& c, std::string_view op) const {
  for (const Timer& t : timers_)
    if (t.owner == &c && !t.done && t.op->name == op) return true;
  return false;
}

void World::RunTimers() {
  // By index: a call may add timers; those wait for a later pass.
  const size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    Timer& t = timers_[i];
    if (t.done || t.owner->destroyed_ || t.notBeforeFrame >= time_.frame_ || t.dueUs > time_.timeUs_) continue;
    if (t.periodUs > 0)
      t.dueUs += std::max<int64_t>(t.periodUs, 1);
    else
      t.done = true;
    Component* owner = t.owner;
    const OpInfo* op = t.op;
    op->call(*owner, {});  // may reallocate timers_: `t` is not used after this
  }
}

// routines

RoutineId World::StartRoutine(Component& c, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  if (!c.object_->activeInHierarchy_ || c.destroyed_) {
    Warn("a routine cannot start on an inactive object: " + c.object_->Path());
    h.destroy();
    return 0;
  }
  const RoutineId id = nextRoutineId_++;
  routines_.push_back({id, &c, h});
  h.resume();
  if (h.done()) {
    if (h.promise().error) {
      try {
        std::rethrow_exception(h.promise().error);
      } catch (const std::exception& e) {
        Warn(std::string("routine failed: ") + e.what());
      }
    }
    for (auto& r : routines_)
      if (r.id == id) r.stopped = true;
  }
  return id;
}

void World::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id) r.stopped = true;
}

void World::StopRoutines(const Component& c) {
  for (auto& r : routines_)
    if (r.owner == &c) r.stopped = true;
}

void World::RunRoutines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].stopped) continue;
    Routine::Handle h = routines_[i].handle;
    const RoutineWait& w = h.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::kNone:
        ready = true;
        break;
      case RoutineWait::kGameTime:
        ready = time_.timeUs_ >= w.untilUs;
        break;
      case RoutineWait::kUnscaledTime:
        ready = time_.unscaledUs_ >= w.untilUs;
        break;
      case RoutineWait::kNextFrame:
        ready = time_.frame_ > w.afterFrame;
        break;
      case RoutineWait::kCondition:
        ready = !w.ready || w.ready();
        break;
    }
    if (!ready) continue;
    h.promise().wait = {};
    h.resume();
    if (h.done()) {
      if (h.promise().error) {
        try {
          std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
          Warn(std::string("routine failed: ") + e.what());
        }
      }
      routines_[i].stopped = true;
    }
  }
  CleanRoutines();
}

void World::CleanRoutines() {
  std::erase_if(routines_, [](RoutineSlot& r) {
    if (!r.stopped && !r.owner->destroyed_) return false;
    if (r.handle) r.handle.destroy();
    return true;
  });
}

// scenes

bool World::Prepare(std::string_view name, PreparedScene& out) {
  try {
    out.name = std::string(name);
    out.built = BuildScene(*this, options_.contentDir, out.name);
    loadError_.clear();
    return true;
  } catch (const ContentError& e) {
    loadError_ = e.what();
    Warn(std::string("cannot load scene \"") + std::string(name) + "\": " + e.what());
    return false;
  }
}

bool World::LoadScene(std::string_view name) {
  auto p = std::make_unique<PreparedScene>();
  if (!Prepare(name, *p)) return false;
  pendingScene_ = std::move(p);
  return true;
}

bool World::LoadSceneNow(std::string_view name) {
  if (!LoadScene(name)) return false;
  SwitchScene();
  return true;
}

std::shared_ptr<AsyncSceneLoad> World::LoadSceneAsync(std::string_view name) {
  auto load = std::make_shared<AsyncSceneLoad>();
  load->scene = std::string(name);
  auto p = std::make_unique<PreparedScene>();
  if (!Prepare(name, *p)) return load;  // never progresses: the caller keeps polling
  load->progress = 0.9f;                // the scene file is read and built at once; only activation waits
  asyncLoad_ = load;
  asyncPrepared_ = std::move(p);
  return load;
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
  slots_[index] = {&o, gNextSerial++};
  return {index, slots_[index].serial};
}

void World::Unregister(ObjectId id) {
  if (id.index >= slots_.size() || slots_[id.index].serial != id.serial) return;
  slots_[id.index] = {};
  freeSlots_.push_back(id.index);
}

GameObject* World::Resolve(ObjectId id) const {
  if (id.index >= slots_.size()) return nullptr;
  const ObjectSlot& s = slots_[id.index];
  return s.serial == id.serial && s.object && !s.object->destroyed_ ? s.object : nullptr;
}

GameObject* ResolveObject(ObjectId id) {
  return id.serial && World::HasCurrent() ? World::Current().Resolve(id) : nullptr;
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
  if (!std::exchange(destroyedThisFrame_, false)) return;
  std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void World::FreeSceneObjects() {
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_ || !o->persistent(); });
}

void World::SwitchScene() {
  std::unique_ptr<PreparedScene> next = std::move(pendingScene_);
  for (auto& s : subsystems_) s->OnSceneUnload();
  for (GameObject* r : std::exchange(sceneRoots_, {})) DestroyNow(*r);
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  ProcessDestroys();
  std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
  CompactLists();
  FreeSceneObjects();
  if (asyncLoad_) {
    asyncLoad_->progress = 1;
    asyncLoad_->isDone = true;
    asyncLoad_.reset();
  }
  activeScene_ = next->name;
  MakeLive(next->built.owned, next->built.roots, nullptr);
  for (auto& s : subsystems_) s->OnSceneLoaded();
}

}  // namespace cw
