#pragma once
// A clearing trigger: removes each object named "Destroy" that meets it.
#include "engine/core/registry.h"

namespace cw {

class NewObjects : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace cw
