/*
 * Sets up one level from its `mission` value: a single switch in Start turns on the objects that
 * mission needs, then opens the briefing. Machines are shown and posed before the camera is set,
 * and the briefing comes last. The briefing card has two resting heights, 297 when open and 1102
 * when closed, and both slides start from wherever the card is. Missing references are tolerated
 * by the helpers, so a level object fills in just what its mission uses.
 */
#include "game/flow/mission_ai.h"

#include "engine/camera/follow_rig.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/scene_helpers.h"
#include "game/flow/briefing_card.h"

namespace cw {

void MissionAI::Start() {
  // Brief takes a 0-based index, so mission N passes N - 1: Mission3 passes 2 and gets the text
  // about roof parts. Missions 1 and 10 open no briefing from here.
  switch (mission) {
    case Mission::Mission1:
    case Mission::Mission10:
      break;
    case Mission::Mission2:
      Show(driveControls, true);
      Show(loader, true);
      PlaceAtSpawn(loader);
      Show(freeRegCam, true);
      // The test keeps a missing loader from being dereferenced; the null that results leaves the
      // rig's target as it was.
      SetUpCamera(loader ? &loader->transform() : nullptr, 90, 10);
      Brief(1);
      break;
    case Mission::Mission3:
      Show(towerCrane, true);
      Show(towerCraneControls, true);
      PlaceAtSpawn(towerCrane);
      Show(freeRegCam, true);
      SetUpCamera(camTarget, 90, 30);
      Brief(2);
      break;
    case Mission::Mission4:
      Show(balonConrols, true);
      Show(freeRegCam, true);
      SetUpCamera(camTarget, 90, 25);
      Brief(3);
      break;
    case Mission::Mission5:
      Show(paintingMachince, true);
      Show(paintingControls, true);
      Show(freeRegCam, true);
      // The yaw is -90 here against 90 in the other missions, which puts the camera half a turn
      // round.
      SetUpCamera(camTarget, -90, 15);
      Brief(4);
      break;
    case Mission::Mission6:
      Brief(5);
      break;
    case Mission::Mission7:
      Brief(6);
      break;
    case Mission::Mission8:
      Show(driveControls, true);
      Brief(7);
      break;
    case Mission::Mission9:
      // The rig is configured for later but stays as it is.
      SetUpCamera(nullptr, 90, 15);
      Brief(8);
      break;
  }
}

void MissionAI::PlaceAtSpawn(const Ref<GameObject>& machine) {
  // Position and rotation are set together or not at all; without a spawn point the machine stays
  // where the scene put it.
  if (!machine || !playerPosition) return;
  machine->transform().SetPosition(playerPosition->position());
  machine->transform().SetRotation(playerPosition->rotation());
}

void MissionAI::SetUpCamera(const Ref<Transform>& target, float yaw, float closestDistance) {
  if (!freeRegCam) return;
  FollowRig* rig = freeRegCam->GetComponent<FollowRig>();
  if (!rig) return;
  // Yaw and distance are set even when the target is null, so a rig can keep the target given by
  // the scene.
  if (target) rig->target = target;
  rig->yaw = yaw;
  rig->closestDistance = closestDistance;
}

void MissionAI::Brief(int index) {
  // The upper bound alone is tested, so callers must pass 0 or more. An index past the list keeps
  // the old text, and the panel still opens. The text is set before ShowBriefening because that
  // call lays the panel out.
  if (txtStory && index < static_cast<int>(missions.size())) txtStory->text = missions[index];
  ShowBriefening();
  // The card also shows and says its mission, for children who cannot read yet.
  if (BriefingCard* card = panelChild ? panelChild->GetComponent<BriefingCard>() : nullptr) card->Show(index);
}

void MissionAI::ShowBriefening() {
  Show(missionPanel, true);
  // Lay the panel out now, so that the card starts from where it is drawn.
  if (UiSystem* ui = UiSystem::Of(world())) ui->Elements();
  if (panelChild) Tweens::LocalMoveY(panelChild->transform(), 297, 1).SetEase(Ease::OutBounce);
}

void MissionAI::CloseBriefening() {
  // The close button calls every level object; only the running one answers.
  if (!isActiveAndEnabled()) return;
  if (!panelChild) {
    // With no card there is no slide whose end could hide the panel, so it is hidden at once.
    if (missionPanel) missionPanel->SetActive(false);
    return;
  }
  // The callback holds its own reference to the panel, so it does not need this component when the
  // slide ends a second later.
  Ref<GameObject> panel = missionPanel;
  Tweens::LocalMoveY(panelChild->transform(), 1102, 1).SetEase(Ease::OutBounce).SetIndependent().OnComplete([panel] {
    if (panel) panel->SetActive(false);
  });
}

void MissionAI::Describe(TypeBuilder<MissionAI>& t) {
  t.Field("mission", &MissionAI::mission);
  t.Field("loader", &MissionAI::loader);
  t.Field("towerCrane", &MissionAI::towerCrane);
  t.Field("paintingMachince", &MissionAI::paintingMachince);
  t.Field("driveControls", &MissionAI::driveControls);
  t.Field("towerCraneControls", &MissionAI::towerCraneControls);
  t.Field("balonConrols", &MissionAI::balonConrols);
  t.Field("paintingControls", &MissionAI::paintingControls);
  t.Field("freeRegCam", &MissionAI::freeRegCam);
  t.Field("playerCam", &MissionAI::playerCam);
  t.Field("playerPosition", &MissionAI::playerPosition);
  t.Field("camTarget", &MissionAI::camTarget);
  t.Field("missionPanel", &MissionAI::missionPanel);
  t.Field("panelChild", &MissionAI::panelChild);
  t.Field("txtStory", &MissionAI::txtStory);
  t.Field("missions", &MissionAI::missions);
  t.Operation("ShowBriefening", &MissionAI::ShowBriefening);
  t.Operation("CloseBriefening", &MissionAI::CloseBriefening);
}

}  // namespace cw
