#pragma once
// Scene loads: the next scene is built from its file at the request (so a bad file fails at once and
// leaves the current scene running), then switched to at the end of the frame; a background load
// holds its built scene until activation is allowed.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene_loader.h"

namespace cw {

class World;

// A scene loading in the background: progress 0..0.9 while held, activation when allowed.
// Scene files are small, so the build happens at the request and the first poll sees 0.9.
struct AsyncSceneLoad {
  std::string scene;
  float progress = 0;
  bool allowSceneActivation = false;
  bool isDone = false;
};

// A scene file built and waiting to go live.
struct PreparedScene {
  std::string name;
  BuiltObjects built;
};

class SceneSwitch {
 public:
  SceneSwitch(World& world, std::string contentDir) : world_(world), contentDir_(std::move(contentDir)) {}

  // Builds NAME for a switch at the end of the frame; false and a warning when it does not load.
  bool Request(std::string_view name);
  // Builds NAME and holds it until the returned load allows activation.
  std::shared_ptr<AsyncSceneLoad> RequestAsync(std::string_view name);
  // The scene to switch to now, if one is due; the caller makes it live, then calls Switched.
  std::unique_ptr<PreparedScene> TakeDue();
  // The old scene is gone and `name` is about to go live.
  void Switched(const std::string& name);

  const std::string& activeScene() const { return activeScene_; }
  // The reason the last scene load failed, or empty.
  const std::string& loadError() const { return loadError_; }

 private:
  std::unique_ptr<PreparedScene> Prepare(std::string_view name);

  World& world_;
  std::string contentDir_;
  std::string activeScene_;
  std::string loadError_;
  std::unique_ptr<PreparedScene> pending_;
  std::shared_ptr<AsyncSceneLoad> asyncLoad_;
  std::unique_ptr<PreparedScene> asyncPrepared_;
};

}  // namespace cw
