#pragma once
// A marker point; its flag is cleared when it starts.
#include "engine/core/registry.h"

namespace cw {

class Point : public Component {
 public:
  bool Assigned = false;

  void Start() override { Assigned = false; }

  static void Describe(TypeBuilder<Point>& t) { t.Field("Assigned", &Point::Assigned); }
};

}  // namespace cw
