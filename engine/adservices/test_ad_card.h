#pragma once
// The full-screen test ad's own component: its close button calls "Close".
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace cw {

class TestAdCard : public Component {
 public:
  static void Describe(TypeBuilder<TestAdCard>& t);
  // Closes the card and lets the game go on.
  void Close();
};

}  // namespace cw
