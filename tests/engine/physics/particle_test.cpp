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

}  // namespace
}  // namespace cw::test
