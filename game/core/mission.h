#pragma once
// Levels and their missions: level n (1-based) runs Mission n, and the level object array is
// indexed by level - 1.
#include "engine/core/registry.h"

namespace cw {

// How many levels the game has; levels are numbered 1..kLevelCount.
inline constexpr int kLevelCount = 10;

enum class Mission {
  Mission1,
  Mission2,
  Mission3,
  Mission4,
  Mission5,
  Mission6,
  Mission7,
  Mission8,
  Mission9,
  Mission10,
};

}  // namespace cw

CW_ENUM_NAMES(cw::Mission, "Mission1", "Mission2", "Mission3", "Mission4", "Mission5", "Mission6", "Mission7",
              "Mission8", "Mission9", "Mission10");
