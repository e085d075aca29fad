#pragma once
// Ray and sphere casts into a world's physics scene.
#include "engine/core/math.h"

namespace cw {

class GameObject;
class World;
class Collider;

struct RaycastHit {
  GameObject* object = nullptr;
  Collider* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
};

// The nearest collider along the ray within maxDistance (solid ones only unless includeTriggers).
// False when nothing is hit or the world has no physics.
bool Raycast(const World& world, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr,
             bool includeTriggers = false);
// The same with a sphere of `radius` swept along the ray.
bool SphereCast(const World& world, Vec3 origin, float radius, Vec3 direction, float maxDistance,
                RaycastHit* hit = nullptr, bool includeTriggers = false);

}  // namespace cw
