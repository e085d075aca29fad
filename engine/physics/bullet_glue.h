#pragma once
// What the physics sources share about Bullet: conversions, shapes and broadphase groups.
#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/core/math.h"

namespace cw {

// 2D shapes are slabs this deep (half depth) along z, so any two overlapping in x-y meet.
inline constexpr float kDepth2D = 1000;

// Broadphase groups. Fixed: solid colliders without a dynamic body (static or kinematic).
enum PhysicsGroup : int { kGroupDynamic = 1, kGroupFixed = 2, kGroupTrigger = 4, kGroup2D = 8 };
// What each group meets: fixed objects never meet each other, 2D only meets 2D.
inline constexpr int kMaskDynamic = kGroupDynamic | kGroupFixed | kGroupTrigger;
inline constexpr int kMaskFixed = kGroupDynamic | kGroupTrigger;
inline constexpr int kMaskTrigger = kGroupDynamic | kGroupFixed | kGroupTrigger;
inline constexpr int kMask2D = kGroup2D;

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 ToVec(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat ToQuat(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

// A box with the given half extents; the collision margin shrinks for small boxes so they keep their size.
std::unique_ptr<btCollisionShape> MakeBox(Vec3 halfExtents);

// Separating-axis test of two boxes at their poses: true when no axis parts them by `gap` or more.
bool BoxesTouch(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB,
                float gap);

}  // namespace cw
