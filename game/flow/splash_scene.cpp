/*
 * Runs the start screen as a coroutine, so the wait is suspended rather than blocking.
 */
#include "game/flow/splash_scene.h"

#include "engine/core/world.h"
#include "game/flow/level_selection.h"

namespace cw {

void SplashScene::Start() {
  StartRoutine(OpenMenu());
}

Routine SplashScene::OpenMenu() {
  // A static call, so this scene needs no LevelSelection object.
  LevelSelection::startDialog(world());
  co_await Wait(3);
  world().LoadScene("MainMenu");
}

void SplashScene::Describe(TypeBuilder<SplashScene>&) {}

}  // namespace cw
