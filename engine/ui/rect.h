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

  // Parent fractions the rectangle's corners hang from.
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchors(Vec2 min, Vec2 max);
  // Own fractions: the point that sits at the anchored position.
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);
  // Pivot offset from the anchor point, in canvas units.
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vec2 position);
  // Size beyond the anchors' span (the size when anchors meet).
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 size);

  // Lays the rectangle out in the parent's rectangle (parent units) and writes the transform.
  void Layout(Vec2 parentMin, Vec2 parentMax);
  // The rectangle of the last layout, in own units relative to the pivot.
  Vec2 rectMin() const { return -pivot_ * size_; }
  Vec2 size() const { return size_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0};
  Vec2 sizeDelta_{100, 100};
  Vec2 size_{100, 100};
  Vec2 written_{0};  // local position the last layout wrote
  bool laidOut_ = false;
};

}  // namespace cw
