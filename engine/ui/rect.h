#pragma once
// Rectangle layout of a UI object inside its parent's rectangle. UI space runs like the screen:
// x to the right, y down; anchors (0, 0) are the parent's top-left corner, (1, 1) its bottom-right.
//
// The object's transform follows the layout (its local position is the pivot), and moving the
// transform directly (dragging an icon to the finger) moves the anchored position with it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace cw {

class Rect : public Component {
 public:
  static void Describe(TypeBuilder<Rect>& t);

  Vec2 anchorMin{0.5f};  // parent fractions the rectangle's corners hang from
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};          // own fractions: the point that sits at the anchored position
  Vec2 anchoredPosition{0};  // pivot offset from the anchor point, in canvas units
  Vec2 sizeDelta{100, 100};  // size beyond the anchors' span (the size when anchors meet)

  // Lays the rectangle out in the parent's rectangle (parent units) and writes the transform.
  void Layout(Vec2 parentMin, Vec2 parentMax);
  // The rectangle of the last layout, in own units relative to the pivot.
  Vec2 rectMin() const { return -pivot * size_; }
  Vec2 size() const { return size_; }

 private:
  Vec2 size_{100, 100};
  Vec2 written_{0};  // local position the last layout wrote
  bool laidOut_ = false;
};

}  // namespace cw
