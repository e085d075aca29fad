#include "engine/physics/bullet_glue.h"

#include <algorithm>

namespace cw {

std::unique_ptr<btCollisionShape> MakeBox(Vec3 halfExtents) {
  const float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
  auto box = std::make_unique<btBoxShape>(ToBt(halfExtents));
  box->setMargin(std::min(0.04f, 0.2f * smallest));
  return box;
}

}  // namespace cw
