#pragma once
// Ends level 5's painting when the level is done: the spray stops, and the castle's named parts
// that it missed take their paint one after another, so that "Well done!" looks at a castle painted
// all over, as the later levels show it.
//   {"type": "FinishingCoat", "castle": "Castle"}
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/routine.h"

namespace cw {

class GameManager;
class SandParticles;

class FinishingCoat : public Component {
 public:
  Ref<GameObject> castle;

  void Start() override;
  void Update() override;

  static void Describe(TypeBuilder<FinishingCoat>& t);

  static constexpr float kInterval = 0.12f;  // seconds from one part's paint to the next

 private:
  Routine PaintTheRest(Ref<SandParticles> spray);

  Ref<GameManager> gameManager_;
  bool finished_ = false;
};

}  // namespace cw
