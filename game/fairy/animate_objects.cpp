#include "game/fairy/animat_objects.h"

#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"

namespace cw {

void AnimatObjects::Start() {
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

void AnimatObjects::BlinkingObject() {
  if (!blinking) return;
  Tweens::Scale(transform(), RecordedScale(), kBlinkTime).OnComplete([this] {
    if (blinkObject) blinkObject->SetMaterial(mat2);
    Tweens::Scale(transform(), RecordedScale(), kBlinkTime).OnComplete([this] {
      if (blinkObject) blinkObject->SetMaterial(mat1);
      BlinkingObject();
    });
  });
}

void AnimatObjects::PointingArea() {
  Tweens::Scale(transform(), 1, kPulseTime).OnComplete([this] {
    Tweens::Scale(transform(), animateValue, kPulseTime).OnComplete([this] { PointingArea(); });
  });
}

void AnimatObjects::AnimateUpDown() {
  Tweens::LocalMoveY(transform(), upDownValue, kRiseTime).OnComplete([this] {
    Tweens::LocalMoveY(transform(), 0, 0).OnComplete([this] { AnimateUpDown(); });
  });
}

void AnimatObjects::Describe(TypeBuilder<AnimatObjects>& t) {
  t.Field("blinking", &AnimatObjects::blinking);
  t.Field("mat1", &AnimatObjects::mat1);
  t.Field("mat2", &AnimatObjects::mat2);
  t.Field("animatPointingArea", &AnimatObjects::animatPointingArea);
  t.Field("animateValue", &AnimatObjects::animateValue);
  t.Field("animatUpDown", &AnimatObjects::animatUpDown);
  t.Field("upDownValue", &AnimatObjects::upDownValue);
  t.Operation("BlinkingObject", &AnimatObjects::BlinkingObject);
}

}  // namespace cw
