#pragma once
// A furniture spot in the room: the icon of its own piece, let go over it, vanishes with the spot
// and the piece appears with a little shake. Enough pieces move the camera to the next view; the
// last one finishes the room. A spot marked first shows a hand sweeping the way to drag.
#include <vector>

#include "engine/core/registry.h"
#include "engine/ui/pointer_handler.h"

namespace cw {

class Counter;

class DropZone : public Component, public PointerHandler {
 public:
  // The object whose name is the name of the icon this spot takes.
  Ref<GameObject> dragObj;
  // The piece of furniture, hidden until placed.
  Ref<GameObject> activeObject;
  // The camera moved from view to view.
  Ref<GameObject> myCam;
  // The hand pointer on the UI.
  Ref<GameObject> hand;
  // The level's shared counter.
  Ref<Counter> counter;
  // Camera poses by view; entries 1 and 2 are used (0 is the starting view).
  std::vector<Ref<Transform>> positions;
  // Icon screens by view.
  std::vector<Ref<GameObject>> screens;
  // Runs the hand demonstration when the spot starts.
  bool isFirst = false;
  // The icon panel, hidden when the room is finished.
  Ref<GameObject> panle;

  void Start() override;
  void OnDrop(const PointerEvent& e) override;

  // One sweep of the hand pointer; five in all.
  void AnimateHand();
  // On to the next camera view, or the end of the room after the last.
  void ChangeCameraView();
  // Reports the level complete.
  void Levelcomplete();

  static void Describe(TypeBuilder<DropZone>& t);

  static constexpr float kShakeTime = 0.1f;
  static constexpr float kShakeStrength = 10;
  static constexpr float kShakeVibrato = 2;
  static constexpr float kShakeRandomness = 0;
  static constexpr float kViewTime = 2;
  static constexpr int kViews = 3;
  static constexpr float kCompleteDelay = 10;
  static constexpr float kHandRight = 288;
  static constexpr float kHandLeft = -827.8f;
  static constexpr float kHandSweepTime = 1;
  static constexpr int kHandSweeps = 5;

 private:
  int handAnimCount = 0;
};

}  // namespace cw
