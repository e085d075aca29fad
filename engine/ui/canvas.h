#pragma once
// A UI root: lays its children out on the screen, scaled from a reference resolution, and draws
// above or below other canvases by sort order. Its own rectangle is the whole screen; children are
// laid out inside the safe area.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace cw {

struct Screen;

class Canvas : public Component {
 public:
  static void Describe(TypeBuilder<Canvas>& t);

  int sortOrder = 0;                     // higher draws on top and takes pointers first
  Vec2 referenceResolution{1920, 1080};  // the screen size the layout was made for
  float matchWidthOrHeight = 0.5f;       // 0 scales with the width, 1 with the height, between blends
  bool safeArea = true;                  // keep children out of notches and rounded corners

  // Screen pixels per canvas unit for a screen of that size.
  float ScaleFor(Vec2 screenPx) const;
  // Places the canvas on `screen`; gives the rectangle children are laid out in (canvas units).
  void Layout(const Screen& screen, Vec2& childMin, Vec2& childMax);
  float scaleFactor() const { return scale_; }
  void OnEnable() override;
  void OnDisable() override;
  // The canvas's own rectangle (the whole screen) in canvas units.
  Vec2 size() const { return size_; }

 private:
  float scale_ = 1;
  Vec2 size_{1920, 1080};
};

}  // namespace cw
