/*
 * Restores the saved wall patterns by matching the names in Preferences against the list of
 * materials. Start pairs each material with a wall still pending, and Paint applies it to that
 * wall's children. A wall whose stored name matches no material keeps its look.
 */
#include "game/missions/decorated_complete.h"

#include "engine/render/mesh_renderer.h"
#include "game/core/preferences.h"

namespace cw {

void DecoratedComplete::Start() {
  pt1 = pt2 = pt3 = pt4 = true;
  const Preferences& prefs = Preferences::Of(world());
  bool* pending[] = {&pt1, &pt2, &pt3, &pt4};
  const std::string* stored[] = {&prefs.pattern1, &prefs.pattern2, &prefs.pattern3, &prefs.pattern4};
  // Four passes, so that one material may paint every wall that shares it; one wall per pass.
  for (int pass = 0; pass < 4; ++pass)
    for (const std::shared_ptr<Material>& m : material) {
      if (!m) continue;
      for (size_t wall = 0; wall < 4; ++wall) {
        // If walls 1 and 3 store the same name, the first pass paints wall 1 and clears its flag,
        // so the second pass falls through to wall 3.
        if (m->name != *stored[wall] || !*pending[wall]) continue;
        *pending[wall] = false;
        if (wall < walls.size() && walls[wall]) Paint(&walls[wall]->transform(), m);
        break;
      }
    }
}

void DecoratedComplete::Paint(Transform* parent, const std::shared_ptr<Material>& mat) {
  if (!parent) return;
  const std::vector<GameObject*>& children = parent->gameObject().children();
  // The limit counts children, not renderers: a child without a MeshRenderer still uses up one of
  // the four places.
  for (size_t i = 0; i < children.size() && i < kPaintedChildren; ++i)
    if (auto* r = children[i]->GetComponent<MeshRenderer>()) r->SetMaterial(mat);
}

void DecoratedComplete::Describe(TypeBuilder<DecoratedComplete>& t) {
  t.Field("walls", &DecoratedComplete::walls);
  t.Field("material", &DecoratedComplete::material);
  t.Field("pt1", &DecoratedComplete::pt1);
  t.Field("pt2", &DecoratedComplete::pt2);
  t.Field("pt3", &DecoratedComplete::pt3);
  t.Field("pt4", &DecoratedComplete::pt4);
}

}  // namespace cw
