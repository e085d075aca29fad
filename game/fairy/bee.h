#pragma once
// A homing flyer: steers towards an object tagged "Building" and, on touching it, removes it and
// itself, leaving an effect where it stood.
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace cw {

class Bee : public Component {
 public:
  // Forward speed, units per second.
  float speed = 10;
  // Greatest turn of the heading, radians per second.
  float turnSpeed = 1;
  // Spawned where the bee strikes.
  Prefab destroyBody;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  // Picks a building to head for (again every second, so a bee turns to another once its goes).
  void FindTarget();

  static void Describe(TypeBuilder<Bee>& t);

  static constexpr float kSearchPeriod = 1;

 private:
  Ref<GameObject> target;
};

}  // namespace cw
