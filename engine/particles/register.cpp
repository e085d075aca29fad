#include "engine/core/world.h"
#include "engine/particles/install.h"
#include "engine/particles/particle_system.h"

namespace cw {

void RegisterParticleComponents() {
  Registry::Add<ParticleSystem>("ParticleSystem");
}

void InstallParticles(World& world, const EngineOptions& /*options*/) {
  // Particles move even when nothing is drawn: gameplay reads where they go.
  world.AddSubsystem<ParticleSimulation>(world);
}

}  // namespace cw
