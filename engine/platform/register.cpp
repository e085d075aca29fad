#include "engine/engine.h"

namespace cw {

void RegisterPlatformComponents() {}

void InstallPlatform(World& /*world*/, const EngineOptions& /*options*/) {}

}  // namespace cw
