#pragma once
// What the briefing card shows and says besides its text, for children who cannot read yet: a
// picture of the mission's goal and the mission spoken aloud (through the card's SpokenLine).
//   {"type": "BriefingCard", "picture": "/Canvas/MissionPanel/Card/Picture",
//    "pictures": ["", "icon:loader", "icon:hook", ...]}
#include <vector>

#include "engine/core/registry.h"
#include "engine/ui/picture.h"

namespace cw {

class Image;

class BriefingCard : public Component {
 public:
  // Where the goal's picture is drawn.
  Ref<Image> picture;
  // By mission value, as the briefing texts are.
  std::vector<Picture> pictures;

  // Shows the picture of mission `index` (0 for the first) and says its line.
  void Show(int index);

  static void Describe(TypeBuilder<BriefingCard>& t);
};

}  // namespace cw
