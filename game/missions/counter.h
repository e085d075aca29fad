#pragma once
// Levels 7 and 8: the furnishing's shared state, the pieces placed and the camera views passed,
// held for every spot of the room, and the room's own rules for moving from view to view.
#include <vector>

#include "engine/core/registry.h"

namespace cw {

class Counter : public Component {
 public:
  // Pieces placed so far.
  int count = 0;
  // The current camera view: 0 at the start, 3 once the room is finished.
  int camPosCount = 0;
  // The camera tilted at the end.
  Ref<GameObject> myCam;
  // The level's UI, shown when it starts.
  Ref<GameObject> screen;
  // The numbers of pieces placed at which the camera moves on to the next view; the last view
  // finishes the room.
  std::vector<int> viewChanges;
  // Each move to the next view logs "Count: N" with the pieces placed.
  bool logCounts = false;
  // On-screen controls that drive nothing in the room (level 8's pedals), hidden with the icon
  // panel when the room is finished so that they cover none of it.
  Ref<GameObject> idleControls;

  void Start() override;
  // Tilts the camera to the end pose.
  void RotateCamera();
  void CountingCount();
  void CountingCamPosCount();

  static void Describe(TypeBuilder<Counter>& t);

  static constexpr float kEndTilt = 30;  // degrees about x
  static constexpr float kEndTiltTime = 7;
};

}  // namespace cw
