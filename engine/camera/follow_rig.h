#pragma once
// The orbiting follow camera rig. It looks at the point it orbits from `yaw` degrees around and
// `pitch` degrees above, `distance` away; the point closes smoothly on its target. Its wall-clip
// guard keeps the view clear: when a collider lies between target and camera the camera comes in
// front of it, but never nearer than `closestDistance`; when the way clears (or the closest
// distance grows) it moves back out smoothly. When a wall still hides the target at the closest
// distance, the camera may rise (up to `liftPitch` degrees) to look over it, as into a courtyard.
// With a `camera` (usually a child), the rig's own object is the orbit point: without a target it
// holds still and a tween of its position carries the view along; a new target is then reached
// smoothly from wherever it was. Without a `camera` the rig's object is the camera itself, and
// without a target it stays where it is put.
//   {"type": "FollowRig", "target": "/Loader", "camera": "/Rig/Camera", "yaw": 90, "pitch": 25,
//    "distance": 12, "closestDistance": 10}
// Game code sets `target`, `yaw` and `closestDistance` at run time.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace cw {

class FollowRig : public Component {
 public:
  static void Describe(TypeBuilder<FollowRig>& t);

  Ref<Transform> target;      // what to follow; none: hold still
  Ref<Transform> camera;      // the camera it places; none: its own object
  float yaw = 0;              // degrees about the vertical; 0 looks along +z
  float pitch = 25;           // degrees looking down onto the target
  float distance = 12;        // preferred distance from the target
  float closestDistance = 3;  // the wall guard never brings the camera nearer than this
  float sharpness = 5;        // how fast it catches up (per second; higher is stiffer)
  float wallMargin = 0.3f;    // radius of the probe kept clear of walls
  float liftPitch = 0;        // highest pitch to look over a wall at the closest distance; 0: never rise

  void LateUpdate() override;
  // Jumps to where it is heading, skipping the smoothing (a level start, a cut).
  void Snap();
  // How far from the target the camera is now.
  float currentDistance() const { return distance_; }

 private:
  // Moves the orbit point towards `goal`, then places the camera around it.
  void Follow(Vec3 goal, float blend);
  // Free distance from the pivot along `back`, up to `limit`, ignoring the target's own colliders.
  float ClearDistance(Vec3 pivot, Vec3 back, float limit) const;
  // The pitch, from `pitch` up to `liftPitch`, that sees the target from the closest distance.
  float ClearPitch();

  bool placed_ = false;
  Vec3 pivot_{0};
  float yaw_ = 0;
  float pitch_ = 0;
  float liftTarget_ = 0;  // the pitch the lift is heading for
  float distance_ = 0;
};

}  // namespace cw
