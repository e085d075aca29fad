#pragma once
// The painting machine of level 5: driven to the painting spot, where it stops and hands over from
// the drive controls to the painting controls; its spray arm tilts and turns by two commands each
// physics step, and every spray hit fills the progress bar until 80 % completes the level.
#include <cstdint>

#include "engine/core/registry.h"

namespace cw {

class Image;
class Text;

class PaintingMachine : public Component {
 public:
  // The spray arm: tilts about its local x axis, turns about its local y axis.
  Ref<Transform> rotatePart;
  Ref<GameObject> btnStartPaint;
  Ref<GameObject> btnStopPaint;
  // The spray's particle system (with its SandParticles), switched by the spray buttons.
  Ref<GameObject> paintingParticles;
  // Tilt command -1, 0 or +1, written each frame by the axis relay from "PainterV".
  int32_t stateUpDown = 0;
  // Turn command -1, 0 or +1, written each frame by the axis relay from "PainterH".
  int32_t stateLifRight = 0;
  Ref<GameObject> paintingControls;
  Ref<GameObject> driveControls;
  // The progress bar panel, its bar (fill amount 0..1) and its "N%" text.
  Ref<GameObject> progressBar;
  Ref<Image> fillImage;
  Ref<Text> progressCount;
  // The number of paintable parts, counted when the machine first runs.
  int32_t totalObjects = 0;
  float percentage = 0;
  // Spray hits counted so far; starts at the scene value of totalObjects.
  int32_t currCount = 0;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

  // Spray buttons.
  void StartPainting();
  void StopPainting();
  // Counts one spray hit and fills the bar towards the new percentage.
  void ProgressBar();
  // Hands over from driving to painting, 2 s after the arrival.
  void StartPaintingNow();

  static void Describe(TypeBuilder<PaintingMachine>& t);

  static constexpr float kTiltPerStep = 0.4f;    // degrees per physics step
  static constexpr float kTurnPerStep = 0.5f;    // degrees per physics step
  static constexpr float kHighestPitch = -28;    // signed world pitch the arm stops tilting up at
  static constexpr float kParkedDrag = 200;      // brings the machine to rest at the spot
  static constexpr float kHandOverDelay = 2;     // from the arrival to the painting controls
  static constexpr float kPaintingYaw = -90;     // camera yaw while painting
  static constexpr float kPaintingClosest = 15;  // camera's closest distance while painting
  static constexpr float kFillTime = 2;
  static constexpr float kCompletePercent = 80;

 private:
  void ShowProgress(float fill);
};

}  // namespace cw
