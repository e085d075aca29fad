#include "engine/engine.h"

namespace cw {

void RegisterRenderComponents() {}

void InstallRender(World& /*world*/, const EngineOptions& /*options*/) {}

}  // namespace cw
