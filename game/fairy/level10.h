#pragma once
// Sits in level 10's level object: keeps the level's camera upright (heading only, no pitch or
// roll) and completes the level 60 s after it starts, whatever happens meanwhile.
#include "engine/core/registry.h"

namespace cw {

class Level10 : public Component {
 public:
  // The camera kept upright.
  Ref<GameObject> myCam;

  // Starts the 60 s timer.
  void Start() override;
  // Removes the camera's pitch and roll, in the last update before the frame is drawn.
  void LateUpdate() override;
  // Reports the level complete; run by name from the timer.
  void LevelComplet();

  static void Describe(TypeBuilder<Level10>& t);

  static constexpr float kLevelTime = 60;

 private:
  Vec3 angles{0};
};

}  // namespace cw
