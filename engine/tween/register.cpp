#include "engine/engine.h"

namespace cw {

void InstallTweens(World& /*world*/, const EngineOptions& /*options*/) {}

}  // namespace cw
