#pragma once
// Spins its object (a wheel) about chosen local axes by a fixed amount every frame.
#include "engine/core/registry.h"

namespace cw {

class WheelMover : public Component {
 public:
  // Degrees turned per frame (not scaled by the frame's length).
  float turnSpeed = 10;
  // Spin about the local x, y and z axes.
  bool X = false;
  bool Y = false;
  bool Z = false;
  // Sign (or factor) of the spin.
  float direction = 1;

  void Update() override;

  static void Describe(TypeBuilder<WheelMover>& t);
};

}  // namespace cw
