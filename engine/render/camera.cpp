/*
 * Turns a camera's fields and its object's transform into matrices, and uses them to convert
 * between world points and screen pixels. Both conversions share one view-projection, rebuilt on
 * each call from the world's current screen size, so they undo each other only while the screen
 * and transform stay the same.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace cw {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("fov", &Camera::fov);
  t.Field("near", &Camera::nearClip);
  t.Field("far", &Camera::farClip);
  t.Field("sky", &Camera::sky);
  t.Field("background", &Camera::background);
  t.Field("skyTop", &Camera::skyTop);
  t.Field("skyHorizon", &Camera::skyHorizon);
  t.Field("skyBottom", &Camera::skyBottom);
  t.Field("fog", &Camera::fog);
  t.Field("fogStart", &Camera::fogStart);
  t.Field("fogEnd", &Camera::fogEnd);
}

Camera* Camera::Main(const World& w) {
  for (GameObject* o : w.FindGameObjectsWithTag("MainCamera"))
    for (Camera* c : o->GetComponents<Camera>())
      if (c->enabled()) return c;
  Camera* found = nullptr;
  // The walk cannot be stopped from the callback, so testing `found` keeps the first enabled
  // camera instead of the last.
  w.ForEachObject([&](GameObject& o) {
    for (Camera* c : o.GetComponents<Camera>())
      if (!found && c->enabled()) found = c;
  });
  return found;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Built from position and rotation alone, so the object's scale does not stretch the view.
  return glm::inverse(glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation()));
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

Mat4 Camera::ViewProjection() const {
  const Screen& s = world().screen();
  return ProjectionMatrix(static_cast<float>(s.width) / std::max(s.height, 1)) * ViewMatrix();
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
  const Screen& s = world().screen();
  const Vec4 clip = ViewProjection() * Vec4(p, 1);
  const Vec3 ndc = Vec3(clip) / (clip.w != 0 ? clip.w : 1e-6f);
  const float depth = (ViewMatrix() * Vec4(p, 1)).z;
  // Screen y grows downwards, hence 1 - ndc.y: on an 800x600 screen ndc (0, 1) lands on pixel
  // (400, 0).
  return {(ndc.x + 1) * 0.5f * s.width, (1 - ndc.y) * 0.5f * s.height, depth};
}

void Camera::ScreenPointToRay(Vec2 px, Vec3& origin, Vec3& direction) const {
  const Screen& s = world().screen();
  const Vec2 ndc(px.x / std::max(s.width, 1) * 2 - 1, 1 - px.y / std::max(s.height, 1) * 2);
  const Mat4 inv = glm::inverse(ViewProjection());
  // The pixel is unprojected at depth -1 and 1, so the ray starts on the near plane, not at the
  // camera's position.
  Vec4 a = inv * Vec4(ndc, -1, 1), b = inv * Vec4(ndc, 1, 1);
  a /= a.w;
  b /= b.w;
  origin = Vec3(a);
  direction = glm::normalize(Vec3(b - a));
}

}  // namespace cw
