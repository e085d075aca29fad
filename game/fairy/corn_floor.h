#pragma once
// Lays level 10's corn floor: its tiles (the children of its object, in order) pop up one after
// another over `layTime` seconds; when the last is down, `whenLaid` is shown (the celebration).
#include "engine/core/registry.h"

namespace cw {

class CornFloor : public Component {
 public:
  float layTime = 50;    // seconds from the first tile to the last
  float popTime = 0.5f;  // seconds one tile takes to grow into place
  Ref<GameObject> whenLaid;

  // Hides the tiles and starts laying them.
  void Start() override;
  // Shows `whenLaid`; run by name once the last tile is down.
  void Laid();

  static void Describe(TypeBuilder<CornFloor>& t);
};

}  // namespace cw
