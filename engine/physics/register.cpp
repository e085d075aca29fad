#include "engine/engine.h"

namespace cw {

void RegisterPhysicsComponents() {}

void InstallPhysics(World& /*world*/, const EngineOptions& /*options*/) {}

}  // namespace cw
