#pragma once
// A marker without behaviour: tells a part that has its material applied.
#include "engine/core/registry.h"

namespace cw {

class AppliedMat : public Component {};

}  // namespace cw
