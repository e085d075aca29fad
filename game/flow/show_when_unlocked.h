#pragma once
// Swaps scenery by progress: once the player has opened `level`, `show` is shown and `hide` hidden
// (the menu's castle takes its paint once level 5 is done); before, the other way.
//   {"type": "ShowWhenUnlocked", "level": 6, "show": "Castle/Built/Painted", "hide": "Castle/Built/Plain"}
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
