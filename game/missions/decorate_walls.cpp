/*
 * Walks the player round four walls, with count as the wall being decorated and yAxis as the yaw
 * that faces it. Done and Previous change the two together, which keeps the view and the wall that
 * ColoreWall paints in step. A pick goes both to the wall's renderers and to Preferences, and the
 * fourth Done starts the closing spin and the delayed completion.
 */
#include "game/missions/decorate_walls.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/core/preferences.h"
#include "game/core/scene_helpers.h"
#include "game/flow/game_manager.h"

namespace cw {

void DecorateWalls::Start() {
  Show(decoratePanel, true);
  Show(btnDone, false);
}

void DecorateWalls::Update() {
  if (rotate && myCame) myCame->transform().Rotate(Vec3(0, 1, 0), kSpinSpeed * world().time().deltaTime(), Space::Self);
}

void DecorateWalls::ColoreWall(std::shared_ptr<Material> mat) {
  Show(btnDone, true);
  Preferences& prefs = Preferences::Of(world());
  struct Wall {
    std::vector<Ref<MeshRenderer>>* renderers;
    std::string Preferences::*pattern;
    const char* key;
  };
  // Indexed by count: each row ties a wall's renderers to the preference that stores its pattern,
  // so the row order must follow the order in which the camera visits the walls.
  const Wall all[] = {{&walls1, &Preferences::pattern1, "pattern1"},
                      {&walls2, &Preferences::pattern2, "pattern2"},
                      {&walls3, &Preferences::pattern3, "pattern3"},
                      {&walls4, &Preferences::pattern4, "pattern4"}};
  if (count < 0 || count > 3 || !mat) return;
  const Wall& wall = all[count];
  for (const Ref<MeshRenderer>& r : *wall.renderers) {
    if (r) r->SetMaterial(mat);
    // The material's name is what gets stored, since DecoratedComplete finds the pattern again by
    // comparing names.
    prefs.Set(wall.pattern, mat->name);
    Log(wall.key + prefs.*wall.pattern);
  }
}

void DecorateWalls::Done() {
  Show(btnPre, true);
  Show(btnDone, false);
  // The target is accumulated here rather than read from the rig, so it does not depend on how far
  // a running turn has got: two presses from 0 aim at 180.
  yAxis += kWallTurn;
  ++count;
  if (myCame) Tweens::Rotate(myCame->transform(), Vec3(0, yAxis, 0), kTurnTime);
  if (count >= 4) {
    // The string is the name under which Describe registers the method, so the two must change
    // together.
    Invoke("LevelComplete", kCompleteDelay);
    Show(decoratePanel, false);
    rotate = true;
  }
}

void DecorateWalls::Previous() {
  yAxis -= kWallTurn;
  --count;
  if (myCame) Tweens::Rotate(myCame->transform(), Vec3(0, yAxis, 0), kTurnTime);
  // Back at the first wall the button goes away, which keeps count from dropping below 0; Done
  // shows it again.
  if (count <= 0) Show(btnPre, false);
}

void DecorateWalls::LevelComplete() {
  if (auto* gm = world().FindObjectOfType<GameManager>()) gm->LevelComplete();
}

void DecorateWalls::Describe(TypeBuilder<DecorateWalls>& t) {
  t.Field("walls1", &DecorateWalls::walls1);
  t.Field("walls2", &DecorateWalls::walls2);
  t.Field("walls3", &DecorateWalls::walls3);
  t.Field("walls4", &DecorateWalls::walls4);
  t.Field("myCame", &DecorateWalls::myCame);
  t.Field("decoratePanel", &DecorateWalls::decoratePanel);
  t.Field("btnDone", &DecorateWalls::btnDone);
  t.Field("count", &DecorateWalls::count);
  t.Field("rotate", &DecorateWalls::rotate);
  t.Field("yAxis", &DecorateWalls::yAxis);
  t.Field("btnPre", &DecorateWalls::btnPre);
  t.Operation("ColoreWall", &DecorateWalls::ColoreWall);
  t.Operation("Done", &DecorateWalls::Done);
  t.Operation("Previous", &DecorateWalls::Previous);
  t.Operation("LevelComplete", &DecorateWalls::LevelComplete);
}

}  // namespace cw
