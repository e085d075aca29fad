#pragma once
// Keeps the first object carrying it alive across scene loads; later copies remove themselves.
#include "engine/core/registry.h"

namespace cw {

class DontDestroyOnLoad : public Component {
 public:
  // Survives or removes itself.
  void Awake() override;

  static void Describe(TypeBuilder<DontDestroyOnLoad>& t);
};

}  // namespace cw
