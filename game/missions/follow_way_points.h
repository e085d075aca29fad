#pragma once
// Moves its object along a waypoint path, turning smoothly towards the waypoint ahead and looping
// back to the first at the end. Where the level says so, a "Destination" trigger stops it.
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace cw {

class WayPoints;

class FollowWayPoints : public Component {
 public:
  // The path.
  Ref<WayPoints> pathToFollow;
  // Index of the waypoint being approached.
  int currentWayPointID = 0;
  // Travel speed in units per second; 0 stands still (the fairies read it to pick their animation).
  float speed = 0;
  // Turning rate factor, per second.
  float rotationSpeed = 5;
  // Distance at which a waypoint counts as reached.
  float reachDistance = 1;
  // A "Destination" trigger sets the speed to 0 (the village's walkers stop there).
  bool stopAtDestination = false;

  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  static void Describe(TypeBuilder<FollowWayPoints>& t);
};

}  // namespace cw
