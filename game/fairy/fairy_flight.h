#pragma once
// Flies the player's fairy in level 9. The stick moves it over the ground as seen from the camera
// (up flies away from the camera, right to the camera's right), the climb and descend buttons move
// it up and down. It speeds up and slows down gently, turns its model smoothly to face where it
// flies, and is eased to a stop at the edges of its play area, so it never leaves it. Walls stop
// it through its rigid body (no gravity, rotation frozen) when it has one.
//   {"type": "FairyFlight", "model": "Model", "view": "/Levels/Level9/FairyCam",
//    "areaCenter": [0, 6, 20], "areaSize": [60, 11, 50]}
#include <string>

#include "engine/core/registry.h"

namespace cw {

class FairyFlight : public Component {
 public:
  // Named axes: the stick's two, and the climb and descend buttons' (each 0..1).
  std::string axisX = "FairyH";
  std::string axisY = "FairyV";
  std::string axisClimb = "FairyClimb";
  std::string axisDescend = "FairyDescend";
  float speed = 4;          // units per second at full stick
  float climbSpeed = 2.5f;  // units per second up or down
  float acceleration = 4;   // how fast the speed follows the controls (per second)
  float turnSpeed = 6;      // how fast the model turns to its heading (per second)
  Ref<Transform> model;     // what turns to face the flight (the body itself when empty)
  Ref<Transform> view;      // whose heading the stick follows (world axes when empty)
  Vec3 areaCenter{0};       // the box the fairy stays in
  Vec3 areaSize{40, 20, 40};
  float edgeSoftness = 2.5f;  // within this of an edge, motion towards it fades out

  void Start() override;
  void FixedUpdate() override;

  // The velocity the fairy was given in the last step.
  Vec3 velocity() const { return velocity_; }

  static void Describe(TypeBuilder<FairyFlight>& t);

 private:
  // The velocity the controls ask for, in world axes.
  Vec3 Wanted() const;
  // `v` with its motion towards the nearest edges faded out, and a pull back from beyond them.
  Vec3 KeepInside(Vec3 position, Vec3 v) const;

  Vec3 velocity_{0};
  float heading_ = 0;  // the model's yaw, degrees
};

}  // namespace cw
