#include "engine/core/keep_first.h"

#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace cw {
namespace {

// Whether `o` or an object below it carries a live component of `kind` other than `self`.
bool HoldsAnother(const GameObject& o, const Component& self, const std::type_info& kind) {
  if (o.IsDestroyed()) return false;
  for (const auto& c : o.components())
    if (c.get() != &self && !c->IsDestroyed() && typeid(*c) == kind) return true;
  for (const GameObject* child : o.children())
    if (HoldsAnother(*child, self, kind)) return true;
  return false;
}

}  // namespace

bool KeepFirst(Component& c) {
  World& world = c.world();
  for (const GameObject* root : world.persistentRoots()) {
    if (HoldsAnother(*root, c, typeid(c))) {
      world.Destroy(&c.gameObject());
      return false;
    }
  }
  world.DontDestroyOnLoad(&c.gameObject());
  return true;
}

}  // namespace cw
