/*
 * Turns a stored level number into one active level object: a test override goes into the store
 * first, the number is read back and range-checked, and the result picks both the object and the
 * music.
 */
#include "game/flow/level_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/preferences.h"
#include "game/core/scene_helpers.h"
#include "game/flow/level_music.h"

namespace cw {

void LevelManager::Start() {
  Preferences& prefs = Preferences::Of(world());
  // The override replaces the player's stored level and then passes the same range check as any
  // other.
  if (testLevel) prefs.Set(&Preferences::level, testLevelNum);
  curLevel = prefs.level;
  if (curLevel < 1 || curLevel > LevelCount()) {
    // A damaged store: open the first level rather than index past the level objects.
    Warn(fmt::format("stored level {} is not between 1 and {}: opening level 1", curLevel, LevelCount()));
    curLevel = 1;
  } else if (!testLevel) {
    Log("level " + std::to_string(curLevel));
  }
  // Levels count from 1 and the list from 0, so level 3 shows Levels[2]; with an empty list
  // nothing is shown.
  if (LevelCount() > 0) Show(Levels[curLevel - 1], true);
  if (auto* music = world().FindObjectOfType<LevelMusic>()) music->Play(curLevel);
}

void LevelManager::Describe(TypeBuilder<LevelManager>& t) {
  t.Field("Levels", &LevelManager::Levels);
  t.Field("curLevel", &LevelManager::curLevel);
  t.Field("testLevel", &LevelManager::testLevel);
  t.Field("testLevelNum", &LevelManager::testLevelNum);
}

}  // namespace cw
