#include "engine/particles/particle_system.h"
#include "physics_fixture.h"

namespace cw::test {
namespace {

class ParticleHitsTest : public PhysicsTest {
 protected:
  ParticleHitsTest() {
    Registry::Add<ParticleSystem>("ParticleSystem");
    world.AddSubsystem<ParticleSimulation>(world);
  }
};

TEST_F(ParticleHitsTest, ASprayHittingABoxReportsThatBoxOnBothSidesAndKillsTheParticles) {
  // The painting machine: the spray sits on the machine's own collider, aims at the castle wall.
  GameObject* machine = Box("Machine", {0, 0, 0}, Vec3(2));
  GameObject* spray = world.CreateObject("Spray", machine);
  spray->AddComponent<Recorder>();
  auto* ps = spray->AddComponent<ParticleSystem>();
  ps->collision = true;
  ps->coneAngle = 0;
  ps->startSpeed = 40;  // 0.8 m a step, 0.67 m a frame: fast against a thin wall
  ps->emissionRate = 0;
  ps->lifetime = 5;
  GameObject* wall = Box("Wall", {0, 0, 10}, {4, 4, 0.1f});
  GameObject* side = Box("Side", {5, 0, 5});  // out of the spray's way
  Steps(1);
  ps->Emit(20);
  Steps(30);
  EXPECT_EQ(ps->aliveCount(), 0u);
  // One report per hit object and step: the 20 particles arrive together.
  EXPECT_EQ(Heard(spray), Strings{"particle Wall"});
  EXPECT_EQ(Heard(wall), Strings{"particle Spray"});
  EXPECT_TRUE(Heard(machine).empty());
  EXPECT_TRUE(Heard(side).empty());

  // Without collision mode, particles pass through.
  ps->collision = false;
  ps->Emit(5);
  Steps(30);
  EXPECT_EQ(Heard(wall).size(), 1u);
}

TEST_F(ParticleHitsTest, WithCollisionTagsParticlesPassEveryOtherColliderAndMeetOnlyTheTaggedOnes) {
  // A spray that may meet only "Seed" parts: it crosses the ground slab and a plain post (a child
  // shape of a body, so compound shapes are filtered too) and stops on the tagged wall behind them.
  GameObject* spray = world.CreateObject("Spray");
  spray->AddComponent<Recorder>();
  auto* ps = spray->AddComponent<ParticleSystem>();
  ps->collision = true;
  ps->collisionTags = {"Seed"};
  ps->coneAngle = 0;
  ps->startSpeed = 30;
  ps->emissionRate = 0;
  ps->lifetime = 5;
  GameObject* ground = Box("Ground", {0, 0, 3}, {4, 4, 0.5f});
  GameObject* cart = world.CreateObject("Cart");
  cart->transform().SetPosition({0, 0, 6});
  cart->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* post = Box("Post", Vec3(0));
  post->transform().SetParent(&cart->transform(), false);
  post->transform().SetLocalPosition({0, 0, 0.5f});
  Box("Bumper", Vec3(0))->transform().SetParent(&cart->transform(), false);
  GameObject* wall = Box("Wall", {0, 0, 10}, {4, 4, 0.2f});
  wall->SetTag("Seed");
  Steps(1);
  ps->Emit(10);
  Steps(30);
  EXPECT_EQ(ps->aliveCount(), 0u);
  EXPECT_EQ(Heard(spray), Strings{"particle Wall"});
  EXPECT_TRUE(Heard(ground).empty());
  EXPECT_TRUE(Heard(post).empty());

  // Without tags the first collider in the way stops them.
  ps->collisionTags.clear();
  ps->Emit(10);
  Steps(30);
  EXPECT_EQ(Heard(spray), (Strings{"particle Wall", "particle Ground"}));
}

}  // namespace
}  // namespace cw::test
