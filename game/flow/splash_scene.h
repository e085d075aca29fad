#pragma once
// The start scene: shows the busy indicator, waits 3 s and opens the main menu.
#include "engine/core/registry.h"

namespace cw {

class SplashScene : public Component {
 public:
  // Starts the wait for the menu.
  void Start() override;

  static void Describe(TypeBuilder<SplashScene>& t);

 private:
  Routine OpenMenu();
};

}  // namespace cw
