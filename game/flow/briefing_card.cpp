/*
 * Show sets the picture for a mission index and has the SpokenLine on the same object say that
 * mission's line; either part works without the other.
 */
#include "game/flow/briefing_card.h"

#include <string>

#include "engine/ui/image.h"
#include "game/flow/spoken_line.h"

namespace cw {

void BriefingCard::Show(int index) {
  // A bad index or an entry without a texture hides the picture.
  const bool has = index >= 0 && index < static_cast<int>(pictures.size()) && pictures[index].texture;
  if (picture) {
    picture->gameObject().SetActive(has);
    if (has) picture->picture = pictures[index];
  }
  // Line names count from 1: index 0 says "mission1".
  if (SpokenLine* voice = gameObject().GetComponent<SpokenLine>()) voice->Say("mission" + std::to_string(index + 1));
}

void BriefingCard::Describe(TypeBuilder<BriefingCard>& t) {
  t.Field("picture", &BriefingCard::picture);
  t.Field("pictures", &BriefingCard::pictures);
}

}  // namespace cw
