#pragma once
// Swaps scenery by progress: once the player has opened `level`, `show` is shown and `hide` hidden
// (the menu's castle becomes the finished castle when the finale is open); before, the other way.
//   {"type": "ShowWhenUnlocked", "level": 10, "show": "/FinishedCastle", "hide": "/Scenery/Castle"}
#include "engine/core/registry.h"

namespace cw {

class ShowWhenUnlocked : public Component {
 public:
  int level = 10;
  Ref<GameObject> show;
  Ref<GameObject> hide;

  // Reads the stored progress once, when the scene starts.
  void Start() override;

  static void Describe(TypeBuilder<ShowWhenUnlocked>& t);
};

}  // namespace cw
