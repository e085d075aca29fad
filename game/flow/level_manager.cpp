/*
 * Turns the level number kept in Preferences into one active level object when the scene starts.
 * The level map writes that number before the loading scene; a forced test level is written to the
 * same store first and read back, so it replaces the player's choice.
 */
#include "game/flow/level_manager.h"

#include "engine/core/log.h"
#include "game/core/preferences.h"
#include "game/core/scene_helpers.h"

namespace cw {

void LevelManager::Start() {
  Preferences& prefs = Preferences::Instance();
  if (testLevel) {
    curLevel = testLevelNum;
    prefs.SetLevel(testLevelNum);
  }
  int level = prefs.Level();
  if (level < 1 || level > LevelCount()) {
    // A damaged store: open the first level rather than index past the level objects.
    Warn(fmt::format("stored level {} is not between 1 and {}: opening level 1", level, LevelCount()));
    level = 1;
    if (LevelCount() > 0) Show(Levels[0], true);
  } else {
    Show(Levels[level - 1], true);
    if (!testLevel) Log("level " + std::to_string(level));
  }
  // Level 1 also covers the damaged store above: a stored 0 becomes 1, so the panel is hidden then
  // too.
  if ((level == 1 || level == 10) && pnGamePlay) pnGamePlay->SetActive(false);
}

void LevelManager::Describe(TypeBuilder<LevelManager>& t) {
  t.Field("Levels", &LevelManager::Levels);
  t.Field("curLevel", &LevelManager::curLevel);
  t.Field("testLevel", &LevelManager::testLevel);
  t.Field("testLevelNum", &LevelManager::testLevelNum);
  t.Field("pnGamePlay", &LevelManager::pnGamePlay);
}

}  // namespace cw
