#pragma once
// An authored path: the waypoints in path order, as stored with the scene (the path object's
// children, in hierarchy order).
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace cw {

class WayPoints : public Component {
 public:
  // Colour of the path when it is drawn for the level's author.
  Color rayColor{1, 0, 0, 1};
  // The waypoints, in path order.
  std::vector<Ref<Transform>> paht_objs;
  // Scratch list used while the path is rebuilt by the author's tools.
  std::vector<Ref<Transform>> thaArray;

  static void Describe(TypeBuilder<WayPoints>& t);
};

}  // namespace cw
