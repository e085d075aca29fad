#pragma once
// Hides a piece of shared scenery while this object is active, and shows it again after: a level
// that brings its own ground hides the one beneath it, which would only be drawn over.
//   {"type": "HideWhileActive", "target": "/World/Ground"}
#include "engine/core/registry.h"

namespace cw {

class HideWhileActive : public Component {
 public:
  Ref<GameObject> target;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<HideWhileActive>& t);
};

}  // namespace cw
