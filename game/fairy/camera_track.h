#pragma once
// Moves its object (a camera) along a smooth track through `points`, reaching each point's
// position and turning to its rotation at the matching time of `times` (seconds from the start).
// Two points with the same time make a cut: the camera jumps from the one to the other. It holds
// at the last point.
//   {"type": "CameraTrack", "points": ["Track/A", "Track/B", "Track/C"], "times": [0, 10, 25]}
#include <vector>

#include "engine/core/registry.h"

namespace cw {

class CameraTrack : public Component {
 public:
  std::vector<Ref<Transform>> points;
  std::vector<float> times;  // rising, one per point

  void Update() override;

  static void Describe(TypeBuilder<CameraTrack>& t);

 private:
  float elapsed_ = 0;
};

}  // namespace cw
