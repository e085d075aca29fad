/*
 * Copies this component's pitch and distance into the FollowRig once at start; later changes to
 * the fields do not reach the rig.
 */
#include "game/flow/rig_framing.h"

#include "engine/camera/follow_rig.h"
#include "engine/core/object.h"

namespace cw {

void RigFraming::Start() {
  FollowRig* r = rig ? rig->GetComponent<FollowRig>() : nullptr;
  // Without a FollowRig to set, the level keeps the framing it has.
  if (!r) return;
  r->pitch = pitch;
  r->distance = distance;
}

void RigFraming::Describe(TypeBuilder<RigFraming>& t) {
  t.Field("rig", &RigFraming::rig);
  t.Field("pitch", &RigFraming::pitch);
  t.Field("distance", &RigFraming::distance);
}

}  // namespace cw
