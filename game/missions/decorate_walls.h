#pragma once
// Level 6: the player picks a pattern for each of the room's four walls in turn. The camera rig
// turns to face the wall being decorated; each pick is stored at once; after the fourth wall the
// panel closes, the rig spins slowly and the level completes.
#include <memory>
#include <vector>

#include "engine/core/registry.h"

namespace cw {

class MeshRenderer;
struct Material;

class DecorateWalls : public Component {
 public:
  // The renderers that make up each wall.
  std::vector<Ref<MeshRenderer>> walls1;
  std::vector<Ref<MeshRenderer>> walls2;
  std::vector<Ref<MeshRenderer>> walls3;
  std::vector<Ref<MeshRenderer>> walls4;
  // The camera rig turned to face the current wall.
  Ref<GameObject> myCame;
  // The panel with the pattern buttons, and its done button.
  Ref<GameObject> decoratePanel;
  Ref<GameObject> btnDone;
  // The current wall, 0..3; 4 once every wall is done.
  int count = 0;
  // All walls done: the rig spins.
  bool rotate = false;
  // The rig's target yaw in degrees.
  float yAxis = 0;
  Ref<GameObject> btnPre;

  void Start() override;
  void Update() override;
  // A pattern button: shows `mat` on the current wall and stores its name.
  void ColoreWall(std::shared_ptr<Material> mat);
  // The done button: on to the next wall, or the end after the fourth.
  void Done();
  // The previous button: back one wall.
  void Previous();
  // Reports the level complete.
  void LevelComplete();

  static void Describe(TypeBuilder<DecorateWalls>& t);

  static constexpr float kWallTurn = 90;
  static constexpr float kTurnTime = 2;
  static constexpr float kSpinSpeed = 25;  // degrees per second once all walls are done
  static constexpr float kCompleteDelay = 10;
};

}  // namespace cw
