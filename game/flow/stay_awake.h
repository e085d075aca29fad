#pragma once
// Keeps the device from dimming or locking while the game runs; the first object carrying it
// survives scene loads and later copies remove themselves.
#include "engine/core/registry.h"

namespace cw {

class StayAwake : public Component {
 public:
  // Whether the surviving object exists; cleared again when it goes with its world.
  static bool created;

  // Survives or removes itself.
  void Awake() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<StayAwake>& t);

 private:
  bool survivor_ = false;
};

}  // namespace cw
