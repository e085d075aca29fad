/*
 * Shrinks the child tiles to nothing and grows them back through delayed tweens, then shows an
 * object on a timer matched to the last tween.
 */
#include "game/fairy/corn_floor.h"

#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "game/core/scene_helpers.h"

namespace cw {

void CornFloor::Start() {
  const auto& tiles = gameObject().children();
  // Eleven tiles over 50 s start 5 s apart; a lone tile gets 0, which avoids dividing by zero.
  const float step = tiles.size() > 1 ? layTime / float(tiles.size() - 1) : 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    Transform& tile = tiles[i]->transform();
    const Vec3 size = tile.localScale();
    tile.SetLocalScale(Vec3(0));
    Tweens::Scale(tile, size, popTime).SetDelay(step * float(i)).SetEase(Ease::OutBack);
  }
  // The last of several tiles starts at layTime and needs popTime more: 50.5 s by default.
  Invoke("Laid", layTime + popTime);
}

void CornFloor::Laid() {
  Show(whenLaid, true);
}

void CornFloor::Describe(TypeBuilder<CornFloor>& t) {
  t.Field("layTime", &CornFloor::layTime);
  t.Field("popTime", &CornFloor::popTime);
  t.Field("whenLaid", &CornFloor::whenLaid);
  t.Operation("Laid", &CornFloor::Laid);
}

}  // namespace cw
