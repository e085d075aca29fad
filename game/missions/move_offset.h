#pragma once
// Scrolls the texture of its object's own material with game time (flowing water, a moving belt).
#include "engine/core/registry.h"

namespace cw {

class MeshRenderer;

class MoveOffset : public Component {
 public:
  // Scroll along the texture's v (vertical) axis; otherwise along u.
  bool left = false;

  void Start() override;
  void Update() override;

  static void Describe(TypeBuilder<MoveOffset>& t);

  static constexpr float kRate = 0.5f;  // texture widths per second

 private:
  MeshRenderer* renderer_ = nullptr;
};

}  // namespace cw
