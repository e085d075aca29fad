#include "engine/engine.h"

namespace cw {

void RegisterEngineComponents() {}

}  // namespace cw
