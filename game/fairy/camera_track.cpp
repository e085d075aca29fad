#include "game/fairy/camera_track.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace cw {
namespace {

// Catmull-Rom through p1..p2, with p0 and p3 shaping the tangents.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f *
         (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 + (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

}  // namespace

void CameraTrack::Update() {
  const size_t n = std::min(points.size(), times.size());
  if (n == 0) return;
  elapsed_ += world().time().deltaTime();
  size_t i = 0;
  while (i + 1 < n && elapsed_ >= times[i + 1]) ++i;
  // A point that is gone leaves the camera where it is.
  if (!points[i] || (i + 1 < n && !points[i + 1])) return;
  if (i + 1 >= n) {
    transform().SetPosition(points[n - 1]->position());
    transform().SetRotation(points[n - 1]->rotation());
    return;
  }
  const float span = times[i + 1] - times[i];
  const float t = span > 0 ? std::clamp((elapsed_ - times[i]) / span, 0.f, 1.f) : 1.f;
  const Vec3 p1 = points[i]->position(), p2 = points[i + 1]->position();
  // Neighbours across a cut (or past an end, or gone) do not bend the curve.
  const Vec3 p0 = i > 0 && times[i - 1] < times[i] && points[i - 1] ? points[i - 1]->position() : 2.f * p1 - p2;
  const Vec3 p3 = i + 2 < n && times[i + 2] > times[i + 1] && points[i + 2] ? points[i + 2]->position() : 2.f * p2 - p1;
  transform().SetPosition(CatmullRom(p0, p1, p2, p3, t));
  transform().SetRotation(glm::slerp(points[i]->rotation(), points[i + 1]->rotation(), t));
}

void CameraTrack::Describe(TypeBuilder<CameraTrack>& t) {
  t.Field("points", &CameraTrack::points);
  t.Field("times", &CameraTrack::times);
}

}  // namespace cw
