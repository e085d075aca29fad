#pragma once
// Keeps the screen from sleeping for the whole run; the first object carrying it survives scene
// loads and later copies remove themselves.
#include "engine/core/registry.h"

namespace cw {

class StayAwake : public Component {
 public:
  // Whether the surviving object exists; cleared again when it goes with its world.
  static bool created;

  // Survives or removes itself, and keeps the screen awake.
  void Awake() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<StayAwake>& t);

 private:
  bool survivor_ = false;
};

}  // namespace cw
