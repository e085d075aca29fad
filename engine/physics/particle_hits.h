#pragma once
// Particle hits: each physics step, every live particle of an active particle system in collision
// mode is tested along the path it moved since the last test. A particle that meets a solid
// collider dies; the system's object and the hit object each hear OnParticleCollision about the
// other, once per hit object and step however many particles hit it. Colliders of the system's
// own object, its parents and its rigid body are not hit, nor colliders whose object's tag is not
// in the system's collision tags when it lists any.
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace cw {

class GameObject;
class ParticleSystem;
class PhysicsWorld;
class World;

class ParticleHits {
 public:
  void Step(PhysicsWorld& physics, World& world);
  void Clear() { tracks_.clear(); }

 private:
  // Where each particle slot was last tested, so that no stretch of its path is skipped when
  // several frames pass between two steps.
  struct Slot {
    Vec3 end{0};
    float age = -1;  // negative: test from the particle's previous position
  };
  struct Track {
    std::vector<Slot> slots;
    int64_t seenStep = 0;
    ObjectId owner;  // a new system at a freed one's address starts a track of its own
  };
  void Test(PhysicsWorld& physics, ParticleSystem& system, Track& track);

  std::unordered_map<ParticleSystem*, Track> tracks_;
  std::vector<ParticleSystem*> systems_;
  std::vector<GameObject*> hits_;
  int64_t step_ = 0;
};

}  // namespace cw
