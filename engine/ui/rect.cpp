/*
 * Places a rectangle inside its parent's and writes the outcome to the transform. The setters
 * store a changed value and ask for a relayout; Layout turns anchors, pivot, position and size
 * into the pivot's local position. It remembers what it wrote, which is how a move made directly
 * on the transform is noticed and kept.
 */
#include "engine/ui/rect.h"

#include "engine/core/object.h"
#include "engine/ui/ui_system.h"

namespace cw {

void Rect::Describe(TypeBuilder<Rect>& t) {
  t.Field("anchorMin", &Rect::anchorMin_);
  t.Field("anchorMax", &Rect::anchorMax_);
  t.Field("pivot", &Rect::pivot_);
  t.Field("anchoredPosition", &Rect::anchoredPosition_);
  t.Field("sizeDelta", &Rect::sizeDelta_);
}

void Rect::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  RelayoutBelow(*this);
}

void Rect::SetPivot(Vec2 pivot) {
  if (pivot == pivot_) return;
  pivot_ = pivot;
  RelayoutBelow(*this);
}

void Rect::SetAnchoredPosition(Vec2 position) {
  if (position == anchoredPosition_) return;
  anchoredPosition_ = position;
  RelayoutBelow(*this);
}

void Rect::SetSizeDelta(Vec2 size) {
  if (size == sizeDelta_) return;
  sizeDelta_ = size;
  RelayoutBelow(*this);
}

void Rect::OnEnable() {
  RelayoutAll(*this);
}

void Rect::OnDisable() {
  RelayoutAll(*this);
}

void Rect::Layout(Vec2 parentMin, Vec2 parentMax) {
  Transform& tr = transform();
  const Vec3 local = tr.localPosition();
  // Someone moved the transform since the last layout: keep that move.
  if (laidOut_ && Vec2(local) != written_) anchoredPosition_ += Vec2(local) - written_;
  // With a parent from 0 to 400, anchors and pivot at 0.5, sizeDelta 100 and anchoredPosition 10,
  // the size is 100 and the local position 210.
  const Vec2 span = parentMax - parentMin;
  const Vec2 aMin = parentMin + anchorMin_ * span;
  const Vec2 aMax = parentMin + anchorMax_ * span;
  // A sizeDelta more negative than the anchors' span gives size zero, not a negative one.
  size_ = glm::max(aMax - aMin + sizeDelta_, Vec2(0));
  written_ = aMin + (aMax - aMin) * pivot_ + anchoredPosition_;
  tr.SetLocalPosition(Vec3(written_, local.z));
  // Before the first layout the transform's starting position must not count as a move.
  laidOut_ = true;
}

}  // namespace cw
