#pragma once
// Particle systems: sprays, sparkles and puffs drawn as soft round billboards. Particles are
// simulated on game time by ParticleSimulation, with or without a GL context, because gameplay
// (spray painting) depends on where they go.
//   {"type": "ParticleSystem", "emissionRate": 40, "startSpeed": 6, "lifetime": 1.2, "size": 0.25,
//    "startColor": "#ff7ab0", "endColor": "#ffffff00", "gravity": 0.5, "coneAngle": 12,
//    "space": "world", "maxParticles": 400, "bursts": [{"time": 0, "count": 20}], "collision": true,
//    "collisionTags": ["Seed"]}
// Particles leave along the object's forward axis, within the cone.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace cw {

struct Particle {
  Vec3 position;  // world space, whatever the simulation space
  Vec3 previous;  // position before the last simulation step
  Vec3 velocity;  // world units per second
  float age, lifetime, size;
  Color color;
  bool alive;
};

// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0;
  int count = 0;
};

// Local: live particles move with the emitter. World: they stay where they were emitted.
enum class ParticleSpace { Local, World };

class ParticleSystem : public Component {
 public:
  static void Describe(TypeBuilder<ParticleSystem>& t);

  bool playOnAwake = true;
  bool loop = true;
  float duration = 5;       // seconds in one cycle of bursts; without loop, emission ends after it
  float emissionRate = 10;  // particles per second while playing
  std::vector<ParticleBurst> bursts;
  float startSpeed = 5;
  float lifetime = 2;
  float size = 0.3f;
  Color startColor{1};
  Color endColor{1, 1, 1, 0};
  float gravity = 0;     // multiple of 9.81 m/s² downwards
  float coneAngle = 25;  // degrees off the forward axis
  ParticleSpace space = ParticleSpace::Local;
  int maxParticles = 1000;
  bool collision = false;  // the physics tests particles against colliders and reports hits
  // With tags listed, particles meet only colliders on objects with one of them and pass through
  // the rest; empty: every solid collider.
  std::vector<std::string> collisionTags;

  void OnEnable() override;
  void OnDisable() override;

  void Play();
  // Stops emitting; particles already out live on.
  void Stop();
  // Removes every particle.
  void Clear();
  bool isPlaying() const { return playing_; }
  // Emits `count` particles now.
  void Emit(int count);

  // Every slot, dead ones too (alive false).
  std::vector<Particle>& particles() { return particles_; }
  const std::vector<Particle>& particles() const { return particles_; }
  void Kill(size_t index);
  size_t aliveCount() const;

  // Advances by `dt` seconds of game time.
  void Simulate(float dt);

 private:
  void EmitDue(float from, float to);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitCarry_ = 0;
  bool hasPose_ = false;
  Mat4 lastPose_{1};
  size_t freeHint_ = 0;
};

// Runs every active particle system once a frame, after the routines.
class ParticleSimulation : public Subsystem {
 public:
  explicit ParticleSimulation(World& world) : world_(world) {}
  void OnTweens() override;

 private:
  World& world_;
};

template <>
struct FieldCodec<ParticleBurst> {
  static void Read(const Json& j, ParticleBurst& v, LoadContext&);
};

}  // namespace cw

CW_ENUM_NAMES(cw::ParticleSpace, "local", "world");
