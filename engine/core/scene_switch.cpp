/*
 * Builds a requested scene at once and keeps it in one of two slots until the world asks what is
 * due. A direct request waits in pending_, a background one beside the load object that its caller
 * polls. Switched must follow each TakeDue that gave a scene: it finishes the background load and
 * names the active scene.
 */
#include "engine/core/scene_switch.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace cw {

std::unique_ptr<PreparedScene> SceneSwitch::Prepare(std::string_view name) {
  auto p = std::make_unique<PreparedScene>();
  p->name = std::string(name);
  try {
    p->built = BuildScene(world_, contentDir_, p->name);
    loadError_.clear();
    return p;
  } catch (const ContentError& e) {
    loadError_ = e.what();
    Warn("cannot load scene \"" + p->name + "\": " + e.what());
    return nullptr;
  }
}

bool SceneSwitch::Request(std::string_view name) {
  auto p = Prepare(name);
  if (!p) return false;
  // A newer request replaces one still waiting; a failed build leaves the waiting one in place.
  pending_ = std::move(p);
  return true;
}

std::shared_ptr<AsyncSceneLoad> SceneSwitch::RequestAsync(std::string_view name) {
  auto load = std::make_shared<AsyncSceneLoad>();
  load->scene = std::string(name);
  auto p = Prepare(name);
  if (!p) return load;    // never progresses: the caller keeps polling
  load->progress = 0.9f;  // the scene file is read and built at once; only activation waits
  asyncLoad_ = load;
  asyncPrepared_ = std::move(p);
  return load;
}

std::unique_ptr<PreparedScene> SceneSwitch::TakeDue() {
  // Moving out empties the slot, so a scene is handed over once.
  if (pending_) return std::move(pending_);
  if (asyncLoad_ && asyncPrepared_ && asyncLoad_->allowSceneActivation) return std::move(asyncPrepared_);
  return nullptr;
}

void SceneSwitch::Switched(const std::string& name) {
  if (asyncLoad_) {
    asyncLoad_->progress = 1;
    asyncLoad_->isDone = true;
    asyncLoad_.reset();
  }
  activeScene_ = name;
}

}  // namespace cw
