#pragma once
// Shows the decorated room again wherever it appears (the main menu's castle, the last level): when
// first enabled it repaints its four walls with the patterns stored in the wall decoration.
#include <memory>
#include <vector>

#include "engine/core/registry.h"

namespace cw {

struct Material;

class DecoratedComplete : public Component {
 public:
  // The four walls, wall 1 first; each paints its first four children.
  std::vector<Ref<GameObject>> walls;
  // The patterns that can be shown; their names are what the progress store holds.
  std::vector<std::shared_ptr<Material>> material;
  // Wall 1..4 still to be painted.
  bool pt1 = true;
  bool pt2 = true;
  bool pt3 = true;
  bool pt4 = true;

  void Start() override;
  // Gives the mesh renderers of the first four children of `parent` the material `mat`.
  void Paint(Transform* parent, const std::shared_ptr<Material>& mat);

  static void Describe(TypeBuilder<DecoratedComplete>& t);

  static constexpr int kPaintedChildren = 4;
};

}  // namespace cw
