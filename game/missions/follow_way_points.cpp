/*
 * Steps its object towards one waypoint at a time by straight-line motion. Update does all the
 * work, in order: validate the index, move, turn, then advance the index. A missing path or an
 * unset waypoint leaves the object where it is.
 */
#include "game/missions/follow_way_points.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/names.h"
#include "game/missions/way_points.h"

namespace cw {

void FollowWayPoints::Update() {
  if (!pathToFollow || pathToFollow->paht_objs.empty()) return;
  const auto& path = pathToFollow->paht_objs;
  // An index set from outside or left over from a longer path restarts at the first waypoint.
  if (currentWayPointID < 0 || currentWayPointID >= static_cast<int>(path.size())) currentWayPointID = 0;
  const Transform* waypoint = path[currentWayPointID].get();
  if (!waypoint) return;

  Transform& t = transform();
  const Vec3 goal = waypoint->position();
  const float before = glm::distance(t.position(), goal);  // the reach test uses the distance before the move
  const float step = speed * world().time().deltaTime();
  // Landing on the goal when it is within one step prevents overshoot and a division by zero. With
  // a step of 1 and 4 units to go, it covers a quarter of the gap.
  t.SetPosition(before <= step ? goal : t.position() + (goal - t.position()) * (step / before));

  const Quat wanted = LookRotation(goal - t.position(), kUp);
  // The clamp keeps a long frame from turning past the wanted rotation.
  t.SetRotation(glm::slerp(t.rotation(), wanted, std::clamp(rotationSpeed * world().time().deltaTime(), 0.0f, 1.0f)));

  if (before <= reachDistance) ++currentWayPointID;
  if (currentWayPointID >= static_cast<int>(path.size())) currentWayPointID = 0;
}

void FollowWayPoints::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag(kTagDestination) && stopAtDestination) speed = 0;
}

void FollowWayPoints::Describe(TypeBuilder<FollowWayPoints>& t) {
  t.Field("pathToFollow", &FollowWayPoints::pathToFollow);
  t.Field("currentWayPointID", &FollowWayPoints::currentWayPointID);
  t.Field("speed", &FollowWayPoints::speed);
  t.Field("rotationSpeed", &FollowWayPoints::rotationSpeed);
  t.Field("reachDistance", &FollowWayPoints::reachDistance);
  t.Field("stopAtDestination", &FollowWayPoints::stopAtDestination);
}

}  // namespace cw
