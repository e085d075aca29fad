#include "engine/engine.h"

namespace cw {

void RegisterCameraComponents() {}


}  // namespace cw
