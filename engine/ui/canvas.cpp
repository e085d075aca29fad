#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace cw {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("sortOrder", &Canvas::sortOrder);
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.Field("safeArea", &Canvas::safeArea);
}

float Canvas::ScaleFor(Vec2 screenPx) const {
  const Vec2 ref = glm::max(referenceResolution, Vec2(1));
  const Vec2 px = glm::max(screenPx, Vec2(1));
  // Blend in log space so that a half match treats doubling and halving alike.
  const float w = std::log2(px.x / ref.x), h = std::log2(px.y / ref.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(w + (h - w) * m);
}

// The UI system lays out the enabled canvases, not the whole scene.
void Canvas::OnEnable() {
  world().Track(this);
  RelayoutAll(*this);
}
void Canvas::OnDisable() {
  world().Untrack(this);
  RelayoutAll(*this);
}

void Canvas::Layout(const Screen& screen, Vec2& childMin, Vec2& childMax) {
  const Vec2 px(static_cast<float>(screen.width), static_cast<float>(screen.height));
  scale_ = ScaleFor(px);
  size_ = px / scale_;
  Transform& tr = transform();
  tr.SetPosition(Vec3(0));
  tr.SetRotation(Quat(1, 0, 0, 0));
  tr.SetLocalScale(Vec3(scale_, scale_, 1));
  childMin = Vec2(0);
  childMax = size_;
  if (safeArea) {
    const Vec4& inset = screen.safeArea;  // left, top, right, bottom in pixels
    childMin = Vec2(inset.x, inset.y) / scale_;
    childMax = glm::max(childMin, size_ - Vec2(inset.z, inset.w) / scale_);
  }
}

}  // namespace cw
