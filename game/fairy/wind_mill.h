#pragma once
// Turns windmill sails about their local z axis, or a wheel about its local x axis.
#include "engine/core/registry.h"

namespace cw {

class WindMill : public Component {
 public:
  // A wheel: turn about local x instead of local z.
  bool isWheel = false;
  // Degrees per second.
  float speed = 50;

  void Update() override;

  static void Describe(TypeBuilder<WindMill>& t);
};

}  // namespace cw
