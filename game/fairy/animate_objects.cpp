/*
 * Runs up to three independent tween cycles on one object, chosen by flags that Start reads once.
 * Each cycle restarts itself from the completion callback of its last tween. Only the blink tests
 * its flag again on every turn; the pulse and the rise keep repeating once begun.
 */
#include "game/fairy/animate_objects.h"

#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"

namespace cw {

void AnimateObjects::Start() {
  if (blinking) BlinkingObject();
  if (animatPointingArea) PointingArea();
  if (animatUpDown) AnimateUpDown();
  // Recorded after the cycles start, so the first blink tween still goes to (1, 1, 1).
  const Vec3 s = transform().localScale();
  xValue = s.x;
  zValue = s.z;
  yValue = s.y;
  blinkObject = GetComponent<MeshRenderer>();
}

void AnimateObjects::BlinkingObject() {
  // Tested only at the start of a turn: clearing the flag halfway lets both halves finish, so the
  // object is left showing mat1.
  if (!blinking) return;
  Tweens::Scale(transform(), RecordedScale(), kBlinkTime).OnComplete([this] {
    if (blinkObject) blinkObject->SetMaterial(mat2);
    Tweens::Scale(transform(), RecordedScale(), kBlinkTime).OnComplete([this] {
      if (blinkObject) blinkObject->SetMaterial(mat1);
      BlinkingObject();
    });
  });
}

void AnimateObjects::PointingArea() {
  Tweens::Scale(transform(), 1, kPulseTime).OnComplete([this] {
    Tweens::Scale(transform(), animateValue, kPulseTime).OnComplete([this] { PointingArea(); });
  });
}

void AnimateObjects::AnimateUpDown() {
  Tweens::LocalMoveY(transform(), upDownValue, kRiseTime).OnComplete([this] {
    // The zero-length tween puts the object back at local height 0 at once, so only the rise is
    // gradual.
    Tweens::LocalMoveY(transform(), 0, 0).OnComplete([this] { AnimateUpDown(); });
  });
}

void AnimateObjects::Describe(TypeBuilder<AnimateObjects>& t) {
  t.Field("blinking", &AnimateObjects::blinking);
  t.Field("mat1", &AnimateObjects::mat1);
  t.Field("mat2", &AnimateObjects::mat2);
  t.Field("animatPointingArea", &AnimateObjects::animatPointingArea);
  t.Field("animateValue", &AnimateObjects::animateValue);
  t.Field("animatUpDown", &AnimateObjects::animatUpDown);
  t.Field("upDownValue", &AnimateObjects::upDownValue);
  t.Operation("BlinkingObject", &AnimateObjects::BlinkingObject);
}

}  // namespace cw
