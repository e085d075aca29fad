// Particle systems simulated headless (no GL): emission, life, space, motion, repeatability.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/particles/install.h"
#include "engine/particles/particle_system.h"

namespace cw {
namespace {

// Bundles a seeded World with the particle parts installed. The components are registered and the
// system installed before any emitter can be added.
struct ParticleWorld {
  World world;
  ParticleWorld(uint32_t seed = 12345) : world(Seeded(seed)) {
    RegisterParticleComponents();
    InstallParticles(world, {});
  }
  ParticleSystem* Add(Vec3 at = Vec3(0)) {
    GameObject* o = world.CreateObject("Emitter");
    o->transform().SetPosition(at);
    return o->AddComponent<ParticleSystem>();
  }
  // Static because it supplies the options for the world member, before this object is fully
  // built.
  static WorldOptions Seeded(uint32_t seed) {
    WorldOptions o;
    o.seed = seed;
    return o;
  }
};

TEST(Particles, EmitAtTheirRateAndBurstsAndDieAtTheirLifetime) {
  ParticleWorld w;
  ParticleSystem* ps = w.Add();
  ps->emissionRate = 20;
  ps->lifetime = 1;
  ps->bursts = {{0, 10}, {2, 7}};
  ps->duration = 3;
  w.world.RunFor(0.5);
  // Half a second at 20 a second gives 10, on top of the first burst of 10. The margin allows for
  // one emission falling on either side of a frame.
  EXPECT_NEAR(static_cast<int>(ps->aliveCount()), 10 + 10, 1);
  w.world.RunFor(0.7);  // the first burst has died; the rate keeps about rate * lifetime alive
  EXPECT_NEAR(static_cast<int>(ps->aliveCount()), 20, 1);
  w.world.RunFor(1.0);  // the burst at 2 s
  // At 2.2 s the burst of 7 is 0.2 s old, and the steady flow still holds 20 * 1 alive.
  EXPECT_NEAR(static_cast<int>(ps->aliveCount()), 20 + 7, 1);
  w.world.RunFor(3.0);  // loops: the first burst again at 3 s, the second at 5 s
  // At 5.2 s the burst repeated at 3 s has died, having lived 1 s, and the one at 5 s is still
  // out.
  EXPECT_NEAR(static_cast<int>(ps->aliveCount()), 20 + 7, 1);
  for (const Particle& p : ps->particles())
    if (p.alive) {
      EXPECT_LT(p.age, p.lifetime);
    }
}

TEST(Particles, StopEndsEmissionClearRemovesKillTakesOne) {
  ParticleWorld w;
  ParticleSystem* ps = w.Add();
  ps->emissionRate = 30;
  ps->lifetime = 0.5f;
  ps->maxParticles = 12;
  w.world.RunFor(1);
  EXPECT_TRUE(ps->isPlaying());
  // Without the cap, 30 a second for 0.5 s would keep about 15 alive.
  EXPECT_EQ(ps->aliveCount(), 12u) << "capped at maxParticles";

  // Kill takes a position in the particle list; with all 12 alive, entry 3 is certain to be a live
  // one.
  ps->Kill(3);
  EXPECT_FALSE(ps->particles()[3].alive);
  EXPECT_EQ(ps->aliveCount(), 11u);

  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  w.world.Step();
  EXPECT_GT(ps->aliveCount(), 0u) << "particles already out live on";
  // Longer than the lifetime of 0.5 s, so even the youngest particle has died.
  w.world.RunFor(0.6);
  EXPECT_EQ(ps->aliveCount(), 0u);

  ps->Play();
  w.world.RunFor(0.2);
  EXPECT_GT(ps->aliveCount(), 0u);
  ps->Clear();
  EXPECT_EQ(ps->aliveCount(), 0u);

  // Without loop, emission ends after one duration.
  ParticleSystem* once = w.Add();
  once->loop = false;
  once->duration = 0.5f;
  w.world.RunFor(0.6);
  EXPECT_FALSE(once->isPlaying());
}

TEST(Particles, LocalOnesMoveWithTheEmitterWorldOnesStayAllInWorldSpace) {
  ParticleWorld w;
  ParticleSystem* local = w.Add({10, 0, 0});
  ParticleSystem* world = w.Add({10, 0, 0});
  world->space = ParticleSpace::World;
  for (ParticleSystem* ps : {local, world}) {
    // With no speed and no steady emission, moving the emitter is what tells the two systems
    // apart.
    ps->startSpeed = 0;
    ps->emissionRate = 0;
    ps->bursts = {{0, 3}};
  }
  w.world.Step();
  ASSERT_EQ(local->aliveCount(), 3u);
  // Positions are in world space for a local system too: a particle at the emitter's origin reads
  // as (10, 0, 0).
  EXPECT_EQ(local->particles()[0].position, Vec3(10, 0, 0));

  local->transform().SetPosition({10, 0, 5});
  world->transform().SetPosition({10, 0, 5});
  // The local particles take up the emitter's move during this step.
  w.world.Step();
  EXPECT_NEAR(glm::distance(local->particles()[0].position, Vec3(10, 0, 5)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(world->particles()[0].position, Vec3(10, 0, 0)), 0, 1e-4f);
}

TEST(Particles, FlyAlongTheConeFallWithGravityAndFadeOverLife) {
  ParticleWorld w;
  ParticleSystem* ps = w.Add({0, 5, 0});
  ps->transform().SetEulerAngles({0, 90, 0});  // forward is +x
  ps->coneAngle = 0;
  ps->startSpeed = 4;
  ps->gravity = 1;
  ps->lifetime = 2;
  ps->emissionRate = 0;
  ps->bursts = {{0, 1}};
  ps->startColor = Color(1, 0, 0, 1);
  ps->endColor = Color(0, 0, 1, 0);
  w.world.Step();
  w.world.RunFor(1.0);
  const Particle& p = ps->particles()[0];
  ASSERT_TRUE(p.alive);
  // The particle's own age is used, not the time run, because the burst comes out during a frame.
  const float t = p.age;
  EXPECT_NEAR(p.position.x, 4 * t, 0.05f);
  // After 1 s the fall is 4.905, from 5 down to about 0.095; the margin covers the error of moving
  // in steps.
  EXPECT_NEAR(p.position.y, 5 - 0.5f * 9.81f * t * t, 0.15f);
  EXPECT_NEAR(p.position.z, 0, 1e-4f);
  // At 1 s the speed is about 10.6 (4 across, 9.81 down), so a step of 1/60 s covers about 0.18.
  EXPECT_LT(glm::distance(p.previous, p.position), 0.2f) << "previous is one step back";
  EXPECT_GT(p.position.x, p.previous.x);
  // Red and alpha both go from 1 to 0 over the 2 s lifetime, so each is at 0.5 after 1 s.
  EXPECT_NEAR(p.color.r, 1 - t / 2, 0.02f);
  EXPECT_NEAR(p.color.a, 1 - t / 2, 0.02f);

  // A wide cone spreads particles within its angle of forward.
  ps->coneAngle = 30;
  ps->Clear();
  ps->Emit(200);
  for (const Particle& q : ps->particles())
    EXPECT_GE(glm::dot(glm::normalize(q.velocity), kRight), std::cos(glm::radians(30.0f)) - 1e-4f);
}

TEST(Particles, TheSameSeedGivesTheSameParticles) {
  auto run = [](uint32_t seed) {
    ParticleWorld w(seed);
    ParticleSystem* ps = w.Add();
    // The open cone gives the seed something to decide; a zero angle would send each particle
    // straight ahead.
    ps->coneAngle = 40;
    ps->emissionRate = 50;
    w.world.RunFor(0.5);
    std::vector<Vec3> out;
    for (const Particle& p : ps->particles()) out.push_back(p.position);
    return out;
  };
  // Positions are compared exactly, so each run has to draw the same random numbers in the same
  // order, in a world of its own.
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace cw
