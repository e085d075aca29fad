/*
 * Each function builds a float or vector tween from a getter and a setter that hold the component
 * by reference, so it must outlive their calls.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/image.h"
#include "engine/ui/rect.h"

namespace cw::Tweens {

Tween FillAmount(Image& image, float to, float duration) {
  return Float(
      image.gameObject(), [&image] { return image.fillAmount; }, [&image](float v) { image.fillAmount = v; }, to,
      duration);
}

Tween AnchoredPosition(Rect& rect, cw::Vec2 to, float duration) {
  return Vec2(
      rect.gameObject(), [&rect] { return rect.anchoredPosition(); },
      [&rect](cw::Vec2 v) { rect.SetAnchoredPosition(v); }, to, duration);
}

}  // namespace cw::Tweens
