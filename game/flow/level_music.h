#pragma once
// Plays the music of the level being played on its object's AudioSource: `clips` names a piece of
// content/sounds for each level in turn (one piece for each kind of level), and only the piece of the
// level that opens is loaded.
//   {"type": "LevelMusic", "clips": ["fairy_music", "work_music", ...]}, {"type": "AudioSource", "loop": true}
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace cw {

class LevelMusic : public Component {
 public:
  std::vector<std::string> clips;

  void Start() override;

  static void Describe(TypeBuilder<LevelMusic>& t);
};

}  // namespace cw
