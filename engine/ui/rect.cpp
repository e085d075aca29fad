#include "engine/ui/rect.h"

#include "engine/core/object.h"

namespace cw {

void Rect::Describe(TypeBuilder<Rect>& t) {
  t.Field("anchorMin", &Rect::anchorMin);
  t.Field("anchorMax", &Rect::anchorMax);
  t.Field("pivot", &Rect::pivot);
  t.Field("anchoredPosition", &Rect::anchoredPosition);
  t.Field("sizeDelta", &Rect::sizeDelta);
}

void Rect::Layout(Vec2 parentMin, Vec2 parentMax) {
  Transform& tr = transform();
  const Vec3 local = tr.localPosition();
  // Someone moved the transform since the last layout: keep that move.
  if (laidOut_ && Vec2(local) != written_) anchoredPosition += Vec2(local) - written_;
  const Vec2 span = parentMax - parentMin;
  const Vec2 aMin = parentMin + anchorMin * span;
  const Vec2 aMax = parentMin + anchorMax * span;
  size_ = glm::max(aMax - aMin + sizeDelta, Vec2(0));
  written_ = aMin + (aMax - aMin) * pivot + anchoredPosition;
  tr.SetLocalPosition(Vec3(written_, local.z));
  laidOut_ = true;
}

}  // namespace cw
