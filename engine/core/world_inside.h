#pragma once
// What the world keeps to itself: its objects, update lists, queues, scene switch, scheduler,
// subsystems and caches. Only the world's own code includes this; the rest goes through world.h.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_switch.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace cw {

struct World::Inside {
  Inside(World& world, Time& time, const std::string& contentDir) : scheduler(time), scenes(world, contentDir) {}

  std::vector<std::unique_ptr<GameObject>> objects;  // every live object, destroyed ones until the frame ends
  bool destroyedThisFrame = false;
  std::vector<GameObject*> sceneRoots, persistentRoots;
  std::vector<Component*> lists[kUpdateListCount];  // by UpdateList
  std::vector<Component*> pendingStart;
  std::vector<GameObject*> destroyQueue;
  std::vector<Component*> componentDestroyQueue;

  Scheduler scheduler;
  SceneSwitch scenes;

  std::unordered_map<std::type_index, std::shared_ptr<void>> tracked;
  std::unordered_map<std::type_index, std::shared_ptr<void>> assets;  // released after the subsystems
  std::vector<std::unique_ptr<Subsystem>> subsystems;
  std::unordered_map<std::type_index, Subsystem*> subsystemByType;
};

}  // namespace cw
