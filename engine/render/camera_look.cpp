/*
 * Lends a camera another view distance and fog range between OnEnable and OnDisable, holding the
 * camera's own values meanwhile.
 */
#include "engine/render/camera_look.h"

#include "engine/render/camera.h"

namespace cw {

void CameraLook::Describe(TypeBuilder<CameraLook>& t) {
  t.Field("camera", &CameraLook::camera);
  t.Field("far", &CameraLook::farClip);
  t.Field("fogStart", &CameraLook::fogStart);
  t.Field("fogEnd", &CameraLook::fogEnd);
}

CameraLook::Values CameraLook::Read(const Camera& c) {
  return {c.farClip, c.fogStart, c.fogEnd};
}

void CameraLook::Write(Camera& c, Values v) {
  c.farClip = v.farClip;
  c.fogStart = v.fogStart;
  c.fogEnd = v.fogEnd;
}

void CameraLook::OnEnable() {
  if (!camera) return;
  // Must come before Write, or the camera's own values would be lost.
  saved_ = Read(*camera);
  applied_ = true;
  Write(*camera, {farClip, fogStart, fogEnd});
}

void CameraLook::OnDisable() {
  // Without the flag, a look that found no camera on enabling could write its zeroed saved values.
  if (applied_ && camera) Write(*camera, saved_);
  applied_ = false;
}

}  // namespace cw
