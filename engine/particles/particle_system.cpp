/*
 * Simulates particles in a pool of reusable slots. Once a frame OnTweens steps each tracked
 * system: particles already out are carried, aged and moved first, then the bursts and steady
 * emission due in that step are added. Emit, Kill and Clear share freeHint_ and keep every slot
 * below it alive, so the search for a dead slot can start there. Playing state governs emission
 * only; live particles keep moving after Stop.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace cw {

// The names are the keys content files use for these fields, so renaming one breaks existing
// content.
void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("loop", &ParticleSystem::loop);
  t.Field("duration", &ParticleSystem::duration);
  t.Field("emissionRate", &ParticleSystem::emissionRate);
  t.Field("bursts", &ParticleSystem::bursts);
  t.Field("startSpeed", &ParticleSystem::startSpeed);
  t.Field("lifetime", &ParticleSystem::lifetime);
  t.Field("size", &ParticleSystem::size);
  t.Field("startColor", &ParticleSystem::startColor);
  t.Field("endColor", &ParticleSystem::endColor);
  t.Field("gravity", &ParticleSystem::gravity);
  t.Field("coneAngle", &ParticleSystem::coneAngle);
  t.Field("space", &ParticleSystem::space);
  t.Field("maxParticles", &ParticleSystem::maxParticles, 0, 20000);
  t.Field("collision", &ParticleSystem::collision);
  t.Field("collisionTags", &ParticleSystem::collisionTags);
  t.Operation("Play", &ParticleSystem::Play);
  t.Operation("Stop", &ParticleSystem::Stop);
  t.Operation("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::OnEnable() {
  world().Track(this);  // simulation, drawing and hit tests walk the tracked systems
  if (playOnAwake) Play();
}

// Playing state, cycle time and particles are kept, so a system disabled mid-cycle resumes there:
// the Play in OnEnable then returns early.
void ParticleSystem::OnDisable() {
  world().Untrack(this);
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
  freeHint_ = 0;
}

// The slot is marked dead, not erased, so indices stay valid while Simulate loops over them.
void ParticleSystem::Kill(size_t index) {
  if (index < particles_.size()) {
    particles_[index].alive = false;
    freeHint_ = std::min(freeHint_, index);
  }
}

size_t ParticleSystem::aliveCount() const {
  return static_cast<size_t>(
      std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

void ParticleSystem::Emit(int count) {
  Random& random = world().random();
  const Vec3 origin = transform().position();
  const Quat rotation = transform().rotation();
  // Angle 0 gives cosCone 1, so every direction is straight ahead; 180 gives -1, the whole sphere.
  const float cosCone = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
  for (int n = 0; n < count; ++n) {
    while (freeHint_ < particles_.size() && particles_[freeHint_].alive) ++freeHint_;
    if (freeHint_ == particles_.size()) {
      // At the limit with no dead slot, the rest of the request is dropped.
      if (particles_.size() >= static_cast<size_t>(std::max(maxParticles, 0))) return;
      particles_.emplace_back();
    }
    // Uniform over the cone's cap of directions around forward (+z).
    const float cosTheta = 1 - random.Value() * (1 - cosCone);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = random.Range(0.0f, 6.2831853f);
    const Vec3 dir = rotation * Vec3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    particles_[freeHint_] = {origin, origin, dir * startSpeed, 0, lifetime, size, startColor, true};
  }
}

// The range excludes `to`, so a burst on the boundary between two steps fires once, in the later
// one.
void ParticleSystem::EmitDue(float from, float to) {
  for (const ParticleBurst& b : bursts)
    if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const Transform& t = transform();
  const Mat4 pose = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  if (space == ParticleSpace::Local && hasPose_ && pose != lastPose_) {
    // Undoes the old emitter pose and applies the new one: if the emitter moves from x=2 to x=5, a
    // particle at x=3 goes to x=6.
    const Mat4 delta = pose * glm::inverse(lastPose_);
    for (Particle& p : particles_) {
      if (!p.alive) continue;
      p.position = Vec3(delta * Vec4(p.position, 1));
      p.velocity = glm::mat3(delta) * p.velocity;
    }
  }
  lastPose_ = pose;
  hasPose_ = true;

  const Vec3 fall(0, -9.81f * gravity * dt, 0);
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    if (!p.alive) continue;
    // Taken after the local-space carry, so previous to position spans only the particle's own
    // motion.
    p.previous = p.position;
    p.age += dt;
    // Checked before the colour mix, which keeps age / lifetime below 1 and never divides by a
    // zero lifetime.
    if (p.age >= p.lifetime) {
      Kill(i);
      continue;
    }
    p.velocity += fall;
    p.position += p.velocity * dt;
    p.color = glm::mix(startColor, endColor, p.age / p.lifetime);
  }

  if (!playing_) return;
  const float cycle = std::max(duration, 1e-3f);
  float end = cycleTime_ + dt;
  EmitDue(cycleTime_, std::min(end, cycle));
  if (end >= cycle) {
    if (loop) {
      // With a cycle of 5, a step of 0.3 from 4.9 fires bursts in [4.9, 5), wraps to 0.2, then
      // fires those in [0, 0.2).
      end = std::fmod(end, cycle);
      EmitDue(0, end);
    } else {
      playing_ = false;
    }
  }
  cycleTime_ = end;
  // Carries the fraction between steps: at 40 per second and dt 0.016, 0.64 emits none, then 1.28
  // emits one and leaves 0.28.
  emitCarry_ += std::max(emissionRate, 0.0f) * dt;
  const int n = static_cast<int>(emitCarry_);
  emitCarry_ -= n;
  Emit(n);
}

void ParticleSimulation::OnTweens() {
  const float dt = world_.time().deltaTime();
  // A copy: a system's own simulation never disables another, but game code in callbacks might.
  const std::vector<ParticleSystem*> systems = world_.Tracked<ParticleSystem>();
  for (ParticleSystem* ps : systems) ps->Simulate(dt);
}

// Unknown keys are refused, so a misspelt one fails the load; count is required, time defaults to
// 0.
void FieldCodec<ParticleBurst>::Read(const Json& j, ParticleBurst& v, LoadContext&) {
  if (!j.is_object()) throw ContentError("expected {\"time\": seconds, \"count\": n}");
  for (auto& [key, value] : j.items())
    if (key != "time" && key != "count") throw ContentError("unknown key '" + key + "' (time, count)");
  if (!j.contains("count") || !j["count"].is_number_integer()) throw ContentError("\"count\": expected a whole number");
  v.count = j["count"].get<int>();
  v.time = j.value("time", 0.0f);
}

}  // namespace cw
