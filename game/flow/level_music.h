#pragma once
// Plays the music of the level being played on its object's AudioSource: `clips` names a piece of
// content/sounds for each level in turn (one piece for each kind of level), and only the piece of the
// level that opens is loaded. The level's start-up says which level that is.
//   {"type": "LevelMusic", "clips": ["fairy_music", "work_music", ...]}, {"type": "AudioSource", "loop": true}
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace cw {

class LevelMusic : public Component {
 public:
  std::vector<std::string> clips;

  // Loads and plays the piece of `level` (1 for the first); a level without a piece plays none.
  void Play(int level);

  static void Describe(TypeBuilder<LevelMusic>& t);
};

}  // namespace cw
