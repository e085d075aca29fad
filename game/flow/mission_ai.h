#pragma once
// Prepares the mission of one level object when it first runs: the machine and its on-screen
// controls, the spawn pose, the follow camera, and the sliding briefing card.
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "game/core/mission.h"

namespace cw {

class Text;

class MissionAI : public Component {
 public:
  Mission mission = Mission::Mission1;
  Ref<GameObject> loader;
  Ref<GameObject> towerCrane;
  Ref<GameObject> paintingMachince;
  Ref<GameObject> driveControls;
  Ref<GameObject> towerCraneControls;
  Ref<GameObject> balonConrols;
  Ref<GameObject> paintingControls;
  // The orbiting follow camera rig with its wall-clip guard.
  Ref<GameObject> freeRegCam;
  // A second camera; not read here.
  Ref<GameObject> playerCam;
  // Spawn pose of the loader and the crane.
  Ref<Transform> playerPosition;
  // What the camera follows in missions 3, 4 and 5.
  Ref<Transform> camTarget;
  // The briefing panel and the card that slides inside it.
  Ref<GameObject> missionPanel;
  Ref<GameObject> panelChild;
  Ref<Text> txtStory;
  // Briefing texts by mission: the words the card says aloud, spelt right for a child learning to read.
  std::vector<std::string> missions{
      "Go to Seed shop",
      "Let's start work, drive and park to make walls and pillars magically",
      "Pick roof parts and place them on the highlighted area",
      "Follow the arrow and reach the destination to bring the furniture",
      "Drive and paint the fairy's castle",
      "Decorate the room's walls",
      "Place the bedroom equipment",
      "Place the dining room equipment",
      "Collect the magical power",
      "Make Corn floor",
  };

  // Sets the mission up: runs once when the level object first runs.
  void Start() override;
  // Shows the briefing panel and slides its card in.
  void ShowBriefening();
  // Slides the card out (even while paused), then hides the panel.
  void CloseBriefening();

  static void Describe(TypeBuilder<MissionAI>& t);

 private:
  // Points the follow rig at `target` (nullptr: leaves the target) with a yaw and closest distance.
  void SetUpCamera(const Ref<Transform>& target, float yaw, float closestDistance);
  void PlaceAtSpawn(const Ref<GameObject>& machine);
  void Brief(int index);
};

}  // namespace cw
