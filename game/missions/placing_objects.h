#pragma once
// Makes the building parts fly into their places once a machine has done its job, staggered, then
// raises the big pillars or reports the level complete.
#include <vector>

#include "engine/core/registry.h"

namespace cw {

class PlacingObjects : public Component {
 public:
  // The parts to place, in placing order.
  std::vector<Ref<GameObject>> placingObjects;
  // Target pose of each part; entry i belongs to part i.
  std::vector<Ref<Transform>> placingObjectsPositions;
  // Seconds each part takes to move, turn and scale.
  float animationSpeed = 1;
  // Seconds from scheduling the last part to the next step.
  float completTime = 2;
  // After the last part: raise `biggPillars` (and report later) instead of reporting the level complete.
  bool raiseBigPillars = false;
  // The big pillars, inactive until raised.
  std::vector<Ref<GameObject>> biggPillars;
  // Start delay of the next part's animation; grows with every part and is never reset.
  float delay = 0.5f;

  // Flies every part to its target.
  void PlacingNow();
  // Shows the big pillars and bounces them up to full size.
  void PlacingBigPillars();
  // Reports the level complete.
  void WaitInComplete();

  static void Describe(TypeBuilder<PlacingObjects>& t);

  static constexpr float kPlacedScale = 0.8f;
  static constexpr float kDelayStep = 0.2f;
  static constexpr float kPillarRiseTime = 1;
  static constexpr float kPillarCompleteDelay = 3;
};

}  // namespace cw
