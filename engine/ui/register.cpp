#include "engine/engine.h"

namespace cw {

void RegisterUiComponents() {}

void InstallUi(World& /*world*/, const EngineOptions& /*options*/) {}

}  // namespace cw
