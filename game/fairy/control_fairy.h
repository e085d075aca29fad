#pragma once
// Sits on the player's fairy in level 9: switches its on-screen controls on, points the follow
// camera at it, brings the camera nearer while the fairy is inside the castle, and collects the
// pieces of magic it touches; the fifth ends the level.
#include <cstdint>

#include "engine/core/registry.h"

namespace cw {

class ControlFairy : public Component {
 public:
  // The on-screen controls that steer the fairy.
  Ref<GameObject> fairyControls;

  // Shows the controls and makes the follow camera follow the fairy.
  void Start() override;
  // Door passes and pieces of magic, recognised by object name.
  void OnTriggerEnter(Collider& other) override;
  // Reports the level complete; run by name after the fifth piece.
  void LevelComplete();

  // Inside the castle (an odd number of door passes).
  bool entered() const { return enter; }
  // Pieces of magic collected.
  int32_t collected() const { return count; }

  static void Describe(TypeBuilder<ControlFairy>& t);

  static constexpr float kInsideClosestDistance = 6;
  static constexpr float kOutsideClosestDistance = 25;
  static constexpr int32_t kMagicNeeded = 5;
  static constexpr float kCompleteDelay = 4;

 private:
  void SetClosestDistance(float distance);

  bool enter = false;
  int32_t count = 0;
};

}  // namespace cw
