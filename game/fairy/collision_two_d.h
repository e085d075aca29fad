#pragma once
// A catcher on the 2D physics layer: each object named "Enemy" that runs into it is removed, and
// the next of a row of prepared objects is shown.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace cw {

class CollisionTwoD : public Component {
 public:
  // The prepared objects, shown one per catch, in order.
  std::vector<Ref<Transform>> positions;

  void OnCollisionEnter2D(Collider2D& other) override;

  static void Describe(TypeBuilder<CollisionTwoD>& t);

 private:
  int count = 0;
};

}  // namespace cw
