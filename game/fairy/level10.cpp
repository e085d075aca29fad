/*
 * Arms a named timer when the level starts and levels the camera after each frame's updates; the
 * timer's call hands the outcome to the scene's GameManager, if there is one.
 */
#include "game/fairy/level10.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/flow/game_manager.h"

namespace cw {

void Level10::Start() {
  // The name matches the operation registered in Describe; change both together.
  Invoke("LevelComplet", kLevelTime);
}

void Level10::LateUpdate() {
  if (!myCam) return;
  Transform& cam = myCam->transform();
  angles = Vec3(0, cam.eulerAngles().y, 0);
  cam.SetEulerAngles(angles);
}

void Level10::LevelComplet() {
  if (auto* gm = world().FindObjectOfType<GameManager>()) gm->LevelComplete();
}

void Level10::Describe(TypeBuilder<Level10>& t) {
  t.Field("myCam", &Level10::myCam);
  t.Operation("LevelComplet", &Level10::LevelComplet);
}

}  // namespace cw
