/*
 * Builds Bullet boxes, and tests two of them for overlap without generating contact points.
 */
#include "engine/physics/bullet_glue.h"

#include <algorithm>

namespace cw {

std::unique_ptr<btCollisionShape> MakeBox(Vec3 halfExtents) {
  const float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
  auto box = std::make_unique<btBoxShape>(ToBt(halfExtents));
  // Capped at a fifth of the thinnest half extent: 0.1 gives a margin of 0.02, and from 0.2 up it
  // stays 0.04.
  box->setMargin(std::min(0.04f, 0.2f * smallest));
  return box;
}

bool BoxesTouch(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB,
                float gap) {
  const btVector3 halfA = a.getHalfExtentsWithMargin(), halfB = b.getHalfExtentsWithMargin();
  const btMatrix3x3& basisA = poseA.getBasis();
  const btMatrix3x3& basisB = poseB.getBasis();
  const btVector3 axesA[3] = {basisA.getColumn(0), basisA.getColumn(1), basisA.getColumn(2)};
  const btVector3 axesB[3] = {basisB.getColumn(0), basisB.getColumn(1), basisB.getColumn(2)};
  const btVector3 between = poseB.getOrigin() - poseA.getOrigin();
  auto parts = [&](const btVector3& axis) {
    const btScalar length = axis.length();
    if (length < 1e-6f) return false;  // parallel edges: the face axes decide
    btScalar reach = 0;
    for (int i = 0; i < 3; ++i) reach += halfA[i] * btFabs(axesA[i].dot(axis)) + halfB[i] * btFabs(axesB[i].dot(axis));
    // Cross products are not unit length, so both sides carry the factor `length` and the axis
    // needs no normalizing.
    return btFabs(between.dot(axis)) - reach >= gap * length;
  };
  // Fifteen candidate axes: three face normals of each box, then the nine cross products of their
  // edges.
  for (int i = 0; i < 3; ++i)
    if (parts(axesA[i]) || parts(axesB[i])) return false;
  for (const btVector3& x : axesA)
    for (const btVector3& y : axesB)
      if (parts(x.cross(y))) return false;
  return true;
}

}  // namespace cw
