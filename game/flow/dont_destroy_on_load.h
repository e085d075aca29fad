#pragma once
// Keeps the first object carrying it alive across scene loads; later copies remove themselves.
#include "engine/core/registry.h"

namespace cw {

class DontDestroyOnLoad : public Component {
 public:
  // Whether the surviving object exists; cleared again when it goes with its world.
  static bool created;

  // Survives or removes itself.
  void Awake() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<DontDestroyOnLoad>& t);

 private:
  bool survivor_ = false;
};

}  // namespace cw
