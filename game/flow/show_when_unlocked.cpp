/*
 * Compares the stored unlocked level with a threshold once and activates one of two objects to
 * match.
 */
#include "game/flow/show_when_unlocked.h"

#include "game/core/preferences.h"
#include "game/core/scene_helpers.h"

namespace cw {

void ShowWhenUnlocked::Start() {
  // With level 6, a stored 5 leaves `hide` showing and a stored 6 brings up `show`.
  const bool open = Preferences::Of(world()).levelUnlock >= level;
  Show(show, open);
  Show(hide, !open);
}

void ShowWhenUnlocked::Describe(TypeBuilder<ShowWhenUnlocked>& t) {
  t.Field("level", &ShowWhenUnlocked::level);
  t.Field("show", &ShowWhenUnlocked::show);
  t.Field("hide", &ShowWhenUnlocked::hide);
}

}  // namespace cw
