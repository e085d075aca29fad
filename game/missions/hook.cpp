/*
 * Carries one part at a time through contacts. A collision with a pickable object attaches it and
 * holds the crane until it has been drawn in. A later trigger contact with the placer volume
 * starts the placement and frees the hook again. isPick links the two halves: it blocks a second
 * pick-up and lets the placer respond.
 */
#include "game/missions/hook.h"

#include "engine/camera/follow_rig.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/core/names.h"
#include "game/missions/crane_controller.h"
#include "game/missions/placing_objects.h"

namespace cw {

void Hook::OnCollisionEnter(Collider& other) {
  GameObject& touched = other.gameObject();
  if (!touched.CompareTag(kTagPickAble) || isPick) return;
  if (auto* crane = world().FindObjectOfType<CraneController>()) crane->stopMove = true;

  placingObject = &touched;
  // With its collider and rigidbody gone, the part follows the hook as a child instead of being
  // moved by physics.
  if (auto* box = touched.GetComponent<BoxCollider>()) box->SetEnabled(false);
  touched.transform().SetParent(&transform(), true);
  if (auto* body = touched.GetComponent<Rigidbody>()) world().Destroy(body);
  isPick = true;

  // The target is a world position read once, so the crane has to stay still until the tween ends.
  const Vec3 carryPoint = objPosition ? objPosition->transform().position() : transform().position();
  // Captures the world, not the hook, and looks the crane up again when the move is done.
  Tweens::Move(touched.transform(), carryPoint, kCarryTime).OnComplete([&w = world()] {
    if (auto* crane = w.FindObjectOfType<CraneController>()) crane->stopMove = false;
  });
}

void Hook::OnTriggerEnter(Collider& other) {
  GameObject& volume = other.gameObject();
  const std::string& name = volume.name();
  Log("trigger enter with: " + name);
  if (name == kNameDestroyObj) {
    world().Destroy(&volume);
  } else if (name == kNamePlacer && isPick) {
    if (auto* placing = world().FindObjectOfType<PlacingObjects>()) placing->PlacingNow();
    // Switched off so that the same spot cannot start a second placement.
    volume.SetActive(false);
    if (level3CamTarget)
      if (auto* rig = world().FindObjectOfType<FollowRig>()) {
        rig->target = level3CamTarget;
        rig->closestDistance = kLevel3ClosestDistance;
      }
    isPick = false;
  } else if (name == kNameDestroy) {
    world().Destroy(&volume);
  }
}

void Hook::Describe(TypeBuilder<Hook>& t) {
  t.Field("isPick", &Hook::isPick);
  t.Field("placingObject", &Hook::placingObject);
  t.Field("objPosition", &Hook::objPosition);
  t.Field("level3CamTarget", &Hook::level3CamTarget);
}

}  // namespace cw
