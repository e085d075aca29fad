#pragma once
// The guiding arrow of level 4: each frame it turns its forward axis towards its target, and it hides
// while it has none (its marker reached).
#include "engine/core/registry.h"

namespace cw {

class DirectionalArrow : public Component {
 public:
  // What the arrow points at: the pick-up marker first, the landing marker after the loading.
  Ref<Transform> target;

  void Update() override;

  static void Describe(TypeBuilder<DirectionalArrow>& t);
};

}  // namespace cw
