#pragma once
// A marker point; its flag is cleared when it starts.
#include "engine/core/registry.h"

namespace cw {

class Ponit : public Component {
 public:
  bool Assigned = false;

  void Start() override { Assigned = false; }

  static void Describe(TypeBuilder<Ponit>& t) { t.Field("Assigned", &Ponit::Assigned); }
};

}  // namespace cw
