/*
 * Takes the machine from driving to painting and keeps the progress count. Reaching the
 * destination parks it, and a delayed call swaps the drive controls for the painting controls and
 * turns the camera. FixedUpdate then moves the arm by the two state fields, which another
 * component writes. Each call of ProgressBar counts one more part, animates the bar and completes
 * the level once the percentage reaches the mark.
 */
#include "game/missions/painting_machine.h"

#include <string>

#include "engine/camera/follow_rig.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/vehicle.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/names.h"
#include "game/core/scene_helpers.h"
#include "game/flow/game_manager.h"
#include "game/flow/mission_ai.h"

namespace cw {

void PaintingMachine::Start() {
  Show(progressBar, true);
  // Must come before the next line: the configured totalObjects serves as the starting count and
  // is then replaced by the number of tagged parts. With 5 configured and 50 tagged, the bar
  // starts at 10%.
  currCount = totalObjects;
  totalObjects = static_cast<int32_t>(world().FindGameObjectsWithTag(kTagSeed).size());
  if (totalObjects == 0) Warn("PaintingMachine: no object is tagged \"Seed\"; tag the castle's paintable parts");
  // The test for zero avoids a division by zero when nothing is tagged.
  percentage = totalObjects > 0 ? 100.0f * static_cast<float>(currCount) / static_cast<float>(totalObjects) : 0;
  ShowProgress(percentage / 100);
}

// Takes a share from 0 to 1; the text drops the fraction, so 0.255 reads 25%.
void PaintingMachine::ShowProgress(float fill) {
  if (fillImage) fillImage->fillAmount = fill;
  if (progressCount) progressCount->text = std::to_string(static_cast<int>(fill * 100)) + "%";
}

// Turns the arm by a fixed angle per physics step, not scaled by time, so its speed depends on the
// physics rate. States other than -1 and 1 leave that axis alone.
void PaintingMachine::FixedUpdate() {
  if (!rotatePart) return;
  // These are local angles, whereas the upper limit below tests the world pitch, so the slope the
  // machine stands on counts towards it.
  Vec3 e = rotatePart->localEulerAngles();
  if (stateUpDown == -1) {
    e.x += kTiltPerStep;
  } else if (stateUpDown == 1) {
    // Tilting up ends the step (no turn either) once the arm points high enough.
    if (SignedAngle(rotatePart->eulerAngles().x) <= kHighestPitch) return;
    e.x -= kTiltPerStep;
  }
  if (stateLifRight == -1)
    e.y -= kTurnPerStep;
  else if (stateLifRight == 1)
    e.y += kTurnPerStep;
  rotatePart->SetLocalEulerAngles(e);
}

void PaintingMachine::OnTriggerEnter(Collider& other) {
  GameObject& spot = other.gameObject();
  if (!spot.CompareTag(kTagDestination)) return;
  // Destroying the spot makes the hand-over a single event.
  world().Destroy(&spot);
  if (auto* body = GetComponent<Rigidbody>()) body->drag = kParkedDrag;
  if (auto* vehicle = GetComponent<Vehicle>()) vehicle->canControl = false;
  if (auto* gm = world().FindObjectOfType<GameManager>()) gm->BlinkingScreen();
  // The controls change after a delay, by the name registered in Describe.
  Invoke("StartPaintingNow", kHandOverDelay);
}

void PaintingMachine::StartPaintingNow() {
  // The story text is optional; the camera and controls change without it.
  if (auto* mission = world().FindObjectOfType<MissionAI>(); mission && mission->txtStory)
    mission->txtStory->text = "Paint your dream house";
  if (auto* rig = world().FindObjectOfType<FollowRig>()) {
    rig->yaw = kPaintingYaw;
    rig->closestDistance = kPaintingClosest;
  }
  Show(paintingControls, true);
  Show(driveControls, false);
}

// Shows the spray and swaps the two buttons so that just the opposite action is offered;
// StopPainting is its mirror.
void PaintingMachine::StartPainting() {
  Show(paintingParticles, true);
  Show(btnStopPaint, true);
  Show(btnStartPaint, false);
}

void PaintingMachine::StopPainting() {
  Show(paintingParticles, false);
  Show(btnStopPaint, false);
  Show(btnStartPaint, true);
}

// Counts one painted part. The percentage jumps at once while the bar eases towards it: with 50
// parts, the 20th takes it to 40.
void PaintingMachine::ProgressBar() {
  ++currCount;
  percentage = totalObjects > 0 ? static_cast<float>(currCount) / static_cast<float>(totalObjects) * 100 : 0;
  // Completion is checked inside the tween, so without a fill image the count goes on but the
  // level is not completed from here.
  if (!fillImage) return;
  // Each hit starts its own fill; the level completes on the first update past the mark.
  Tweens::FillAmount(*fillImage, percentage / 100, kFillTime).OnUpdate([this] {
    // The text follows the moving bar, while the completion test uses the percentage already
    // reached, so it does not wait for the bar to fill.
    if (progressCount) progressCount->text = std::to_string(static_cast<int>(fillImage->fillAmount * 100)) + "%";
    if (percentage >= kCompletePercent)
      if (auto* gm = world().FindObjectOfType<GameManager>()) gm->LevelComplete();
  });
}

void PaintingMachine::Describe(TypeBuilder<PaintingMachine>& t) {
  t.Field("rotatePart", &PaintingMachine::rotatePart);
  t.Field("btnStartPaint", &PaintingMachine::btnStartPaint);
  t.Field("btnStopPaint", &PaintingMachine::btnStopPaint);
  t.Field("paintingParticles", &PaintingMachine::paintingParticles);
  t.Field("stateUpDown", &PaintingMachine::stateUpDown);
  t.Field("stateLifRight", &PaintingMachine::stateLifRight);
  t.Field("paintingControls", &PaintingMachine::paintingControls);
  t.Field("driveControls", &PaintingMachine::driveControls);
  t.Field("progressBar", &PaintingMachine::progressBar);
  t.Field("fillImage", &PaintingMachine::fillImage);
  t.Field("progressCount", &PaintingMachine::progressCount);
  t.Field("totalObjects", &PaintingMachine::totalObjects);
  t.Field("percentage", &PaintingMachine::percentage);
  t.Field("currCount", &PaintingMachine::currCount);
  t.Operation("StartPainting", &PaintingMachine::StartPainting);
  t.Operation("StopPainting", &PaintingMachine::StopPainting);
  t.Operation("ProgressBar", &PaintingMachine::ProgressBar);
  t.Operation("StartPaintingNow", &PaintingMachine::StartPaintingNow);
}

}  // namespace cw
