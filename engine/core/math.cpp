#include "engine/core/math.h"

#include <cmath>

namespace cw {

Quat Euler(Vec3 d) {
  const Vec3 r = glm::radians(d);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

float Repeat(float value, float length) {
  float r = std::fmod(value, length);
  if (r < 0) r += length;
  if (r >= length) r = 0;  // fmod rounding can land exactly on `length`
  return r;
}

Vec3 ToEuler(const Quat& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row]. For M = Ry Rx Rz: M(1,2) = -sin x.
  const float m12 = m[2][1];
  float x, y, z;
  const float sx = glm::clamp(-m12, -1.0f, 1.0f);
  x = std::asin(sx);
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);  // M(0,2), M(2,2)
    z = std::atan2(m[0][1], m[1][1]);  // M(1,0), M(1,1)
  } else {
    z = 0;
    y = std::atan2(-m[0][2], m[0][0]);  // -M(2,0), M(0,0)
  }
  Vec3 deg = glm::degrees(Vec3(x, y, z));
  // Snap values within float noise of a whole degree so that 90 reads back as 90, not 89.99999.
  for (int i = 0; i < 3; ++i) {
    const float rounded = std::round(deg[i]);
    if (std::abs(deg[i] - rounded) < 1e-4f) deg[i] = rounded;
    deg[i] = Repeat(deg[i], 360.0f);
  }
  return deg;
}

Quat AngleAxis(float degrees, Vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

float SignedAngle(float degrees) {
  float a = Repeat(degrees, 360.0f);
  return a > 180.0f ? a - 360.0f : a;
}

float DeltaAngle(float from, float to) {
  return SignedAngle(to - from);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, -1), f);  // looking straight up or down
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

float AngleBetween(const Quat& a, const Quat& b) {
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

}  // namespace cw
