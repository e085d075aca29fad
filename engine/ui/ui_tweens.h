#pragma once
// Tweens of UI values: an image's fill amount and a rectangle's anchored position.
//   Tweens::FillAmount(bar, 1, 2).OnComplete([&] { ... });
#include "engine/tween/tweens.h"

namespace cw {
class Image;
class Rect;
}  // namespace cw

namespace cw::Tweens {

Tween FillAmount(Image& image, float to, float duration);
Tween AnchoredPosition(Rect& rect, cw::Vec2 to, float duration);

}  // namespace cw::Tweens
