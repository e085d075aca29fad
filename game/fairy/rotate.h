#pragma once
// Spins its object about the world vertical at a steady rate, keeping the tilt it started with.
#include "engine/core/registry.h"

namespace cw {

class Rotate : public Component {
 public:
  void Start() override;
  void Update() override;

  static constexpr float kDegreesPerSecond = 100;

 private:
  Vec3 angle{0};  // the world Euler angles it imposes
};

}  // namespace cw
