#pragma once
// Opens the stored level in the gameplay scene: reads the level once, activates its level object
// and hands the level to the music. What differs between levels is data on the level objects.
#include <vector>

#include "engine/core/registry.h"

namespace cw {

class LevelManager : public Component {
 public:
  // The level objects; entry n - 1 belongs to level n, and their count is the number of levels.
  std::vector<Ref<GameObject>> Levels;
  // The level being played, from its start on.
  int curLevel = 1;
  // Always open `testLevelNum` (a tool for trying one level).
  bool testLevel = false;
  int testLevelNum = 1;

  // Opens the level: runs once when the scene first runs.
  void Start() override;
  // The number of levels.
  int LevelCount() const { return static_cast<int>(Levels.size()); }

  static void Describe(TypeBuilder<LevelManager>& t);
};

}  // namespace cw
