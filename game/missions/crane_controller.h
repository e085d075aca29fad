#pragma once
// The tower crane of level 3: each physics step it keeps the hook and its base body on their
// anchors and turns the jib, runs the trolley and pays the rope out by the three commands.
#include <cstdint>

#include "engine/core/registry.h"

namespace cw {

class CraneController : public Component {
 public:
  // The slewing part (jib); turns about its local y axis.
  Ref<Transform> rotatPart;
  // The trolley; travels along its own forward axis.
  Ref<Transform> scrollPart;
  // Slewing limits in degrees, compared with the signed angle in (-180, 180].
  float minRotatePart = 0;
  float maxRotatePart = 0;
  // Slewing command -1, 0 or +1, written each frame by the axis relay.
  int32_t StateRotatPart = 0;
  // Trolley command -1, 0 or +1, written each frame by the axis relay.
  int32_t StateScroll = 0;
  // The rope; its length is its local y scale.
  Ref<GameObject> rope;
  // The hook body, which carries the Hook.
  Ref<GameObject> hook;
  // Anchor at the rope's end that the hook follows.
  Ref<Transform> hookPosition;
  // Freeze flag, set and cleared by the Hook while it draws a picked part in.
  bool stopMove = false;
  // A body that follows the anchor basePoint.
  Ref<GameObject> base1;
  Ref<Transform> basePoint;
  // Pose the crane takes when it first runs, for a level that places it elsewhere; none keeps
  // the scene pose.
  Ref<Transform> startPose;
  // The last signed slewing angle computed.
  float angle = 0;
  // The rope's current y scale.
  float yAxis = 0.1f;
  // Rope command: +1 shortens, -1 lengthens; written by the rope buttons.
  int32_t DownUpStat = 0;

  void Start() override;
  void FixedUpdate() override;

  // Rope buttons: held "down" shortens the rope, held "up" lengthens it.
  void DownPointerDown() { DownUpStat = 1; }
  void DownPointerUp() { DownUpStat = 0; }
  void UpPointerDown() { DownUpStat = -1; }
  void UpPointerUp() { DownUpStat = 0; }

  static void Describe(TypeBuilder<CraneController>& t);

  static constexpr float kSlewPerStep = 0.4f;  // degrees per physics step
  static constexpr float kTrolleyMinZ = 1;     // local z travel limits
  static constexpr float kTrolleyMaxZ = 7;
  static constexpr float kTrolleySpeed = 5;  // units per second
  static constexpr float kRopeMin = 0.1f;    // rope y-scale limits
  static constexpr float kRopeMax = 0.85f;
  static constexpr float kRopePerStep = 0.01f;  // y scale per physics step

 private:
  void FollowAnchors();
  void Slew();
  // False when the trolley stands at the limit it is driven against: the step ends there.
  bool RunTrolley();
  void RunRope();
};

}  // namespace cw
