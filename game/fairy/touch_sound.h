#pragma once
// Plays the sound of its object each time the object touches one named `touching` (the fairy's
// twinkle when she reaches a piece of magic).
//   {"type": "TouchSound", "touching": "Magic"}, {"type": "AudioSource", "clip": "sparkle"}
#include <string>

#include "engine/core/registry.h"

namespace cw {

class TouchSound : public Component {
 public:
  std::string touching;

  void OnTriggerEnter(Collider& other) override;

  static void Describe(TypeBuilder<TouchSound>& t);
};

}  // namespace cw
