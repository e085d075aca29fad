#pragma once
// Math conventions of the engine: left-handed, y up, z forward, angles in degrees.
// Euler angles compose z, then x, then y (rotation = Ry * Rx * Rz) and read back in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // linear RGBA in 0..1

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

// Rotation from Euler angles in degrees (z, then x, then y).
Quat Euler(Vec3 degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 ToEuler(const Quat& q);
// Rotation of `degrees` about `axis` (normalised inside).
Quat AngleAxis(float degrees, Vec3 axis);
// Angle in (-180, 180] equal to `degrees` modulo 360.
float SignedAngle(float degrees);
// Smallest signed difference from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to);
// `value` wrapped into [0, length).
float Repeat(float value, float length);
// Rotation that looks along `forward` with `up` as the up hint (left-handed).
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
// Angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b);

}  // namespace cw
