#pragma once
// A field naming a prefab, a template object to spawn copies of: "bullet": "fire_ball" names
// content/prefabs/fire_ball.json. Loading a scene builds every named prefab once to check it, so a
// scene that loads has no prefab field that fails to spawn. Spawn with World::Instantiate.
#include <string>

#include "engine/core/registry.h"

namespace cw {

struct Prefab {
  std::string name;  // empty: none
  bool empty() const { return name.empty(); }
};

template <>
struct FieldCodec<Prefab> {
  static void Read(const Json& j, Prefab& v, LoadContext& ctx);
};

}  // namespace cw
