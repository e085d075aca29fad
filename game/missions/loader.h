#pragma once
// The wheel loader of level 2: parking on the spot locks it and starts the building sequence;
// the unload button tips the trailer out and back.
#include "engine/core/registry.h"

namespace cw {

class Loader : public Component {
 public:
  // The tipping trailer body.
  Ref<GameObject> trailer;
  // The trailer's tail door.
  Ref<GameObject> trailerDoor;
  // The load on the trailer.
  Ref<GameObject> objToUnload;
  // The unload button; pressing it calls UnloadLoader.
  Ref<GameObject> btnUnload;
  // The wall set shown from the level's start, if any.
  Ref<GameObject> level2Walls;
  // Parking pulls the camera back and starts the placement, and unloading completes the level;
  // without it parking only locks the loader.
  bool buildsCastle = false;
  // Not used.
  int distibuteCount = 0;
  // Not used.
  Ref<GameObject> level2Arrws;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  // Tips the load out of the trailer and brings it back.
  void UnloadLoader();
  // Parking step 2 s in: pulls the camera back when the loader builds the castle.
  void BlinkingScreen();
  // Parking step 4 s in: starts the placement.
  void PlaingNow();
  // Do nothing.
  void DistributeBottles() {}
  void Unloading() {}

  static void Describe(TypeBuilder<Loader>& t);

  static constexpr float kParkedDrag = 200;
  static constexpr float kStepDelay = 2;
  static constexpr float kLevel2ClosestDistance = 40;
  static constexpr float kTipTime = 3;
  static constexpr float kEmptyingWait = 1.5f;

 private:
  Routine Emptying();
};

}  // namespace cw
