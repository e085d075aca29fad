#pragma once
// Confetti that falls over the screen each time its object shows: bright paper pieces made
// under the object's rectangle, swaying as they fall, gone after one fall.
#include <vector>

#include "engine/core/random.h"
#include "engine/core/registry.h"

namespace cw {

class Rect;

class Confetti : public Component {
 public:
  int pieces = 70;
  float fallSpeed = 420;  // canvas units per second, on average

  void OnEnable() override;
  void Update() override;

  static void Describe(TypeBuilder<Confetti>& t);

 private:
  struct Piece {
    Rect* rect;
    float x, y, speed, sway, phase;
  };
  std::vector<Piece> pieces_;
  Random random_{7};  // its own, so the game's random numbers do not change with it
  float clock_ = 0;
};

}  // namespace cw
