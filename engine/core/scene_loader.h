#pragma once
// Builds scene objects from scene files (content/scenes/NAME.json) and prefabs
// (content/prefabs/NAME.json). The objects come back not yet live: the world makes them live.
//
// An object: {"name", "tag", "active", "position", "rotation" (Euler), "scale",
//             "components": [{"type": "BoxCollider", "isTrigger": true, ...}], "children": [...]}
// A prefab instance: {"prefab": "wheel_loader", "name", "position", ...,
//                     "set": {"Trailer/Door": {"active": false, "MeshRenderer": {"color": "#ff0000"}}}}
// References are paths: "/Canvas/pnGamePlay" from the scene root in scene files, "Arm/Hook"
// (or "." for the root) from the prefab's root in prefab files.
// Every key is checked; errors name the file, the object path and the field.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace cw {

struct BuiltObjects {
  std::vector<std::unique_ptr<GameObject>> owned;
  std::vector<GameObject*> roots;
};

// Throws ContentError.
BuiltObjects BuildScene(World& world, const std::string& contentDir, const std::string& scene);
BuiltObjects BuildPrefab(World& world, const std::string& contentDir, const std::string& prefab);
// Path of a scene file below the content folder.
std::string ScenePath(const std::string& contentDir, const std::string& scene);

}  // namespace cw
