#pragma once
// The hot-air balloon of level 4: flies by its five commands (climb, sink, forward, turn right and
// left), stops at the edges of the valley, picks the furniture up at its marker, loads it in a
// timed sequence and lands on the marker by the castle; a mountain ends the game.
#include "engine/core/registry.h"

namespace cw {

class HydrogenBalloon : public Component {
 public:
  // Climbs only while its local y is below maxHeight, sinks only while it is above minHeight.
  float maxHeight = 90;
  float minHeight = -159.5f;
  // Climb, sink and forward speed, units per second.
  float speed = 100;
  // Turning speed, degrees per second.
  float trunSpeed = 200;
  Ref<GameObject> btnStart;
  Ref<GameObject> btnStop;
  // The landing marker by the castle, named "InitialStop"; inactive until the furniture is loaded.
  Ref<GameObject> initialStop;
  // The balloon's on-screen control panel.
  Ref<GameObject> controls;
  // The body that flies; the balloon's own object once it runs.
  Ref<GameObject> balon;
  // Commands, written by the buttons.
  bool goUp = false;
  bool goDown = false;
  bool goFarward = false;
  bool trunRigh = false;
  bool trunLeft = false;
  // The loading spot: the pose the balloon jumps to after the pick-up.
  Ref<Transform> newPosition;
  // The furniture's place inside the balloon.
  Ref<Transform> purnicherPosition;
  // The piece of furniture that is loaded.
  Ref<GameObject> purnichrer;
  // The door: closed at local rotation (0, 0, 0), open at (0, 90, 0).
  Ref<GameObject> door;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

  // Start and stop buttons.
  void BtnStart();
  void BtnStop();
  // Direction buttons: each command holds from press to release.
  void RighPointerDown() { trunRigh = true; }
  void RighPointerUp() { trunRigh = false; }
  void LeftPointerDown() { trunLeft = true; }
  void LeftPointerUp() { trunLeft = false; }
  void UpPointerDown() { goUp = true; }
  void UpPointerUp() { goUp = false; }
  void DownPointerDown() { goDown = true; }
  void DownPointerUp() { goDown = false; }

  // The loading sequence, run by timed calls after the pick-up.
  void WaitForNewPosition();
  void OpenDoor();
  void PlaicingPurnicher();
  void CloseDoor();
  void LevelComplet();

  static void Describe(TypeBuilder<HydrogenBalloon>& t);

  static constexpr float kPickUpWait = 1.5f;  // from the pick-up to the jump to the loading spot
  static constexpr float kDoorWait = 2;       // from the jump to the door opening
  static constexpr float kLoadWait = 3;       // from the jump to the furniture moving in
  static constexpr float kDoorTime = 1;
  static constexpr float kLoadTime = 2;
  static constexpr float kLandingWait = 2;  // from the landing contact to the level's end
  static constexpr float kLandingTurnTime = 1;
  static constexpr Vec3 kDoorOpen{0, 90, 0};
};

}  // namespace cw
