#pragma once
// Keeps the device from dimming or locking while the game runs; the first object carrying it
// survives scene loads and later copies remove themselves.
#include "engine/core/registry.h"

namespace cw {

class StayAwake : public Component {
 public:
  // Survives or removes itself.
  void Awake() override;

  static void Describe(TypeBuilder<StayAwake>& t);
};

}  // namespace cw
