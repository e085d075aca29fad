#pragma once
// Relays the on-screen sticks to the machines steered by them: once a frame it reads the named
// axes and writes them, truncated to whole commands, into the machines' command fields.
#include "engine/core/registry.h"

namespace cw {

class CraneController;
class PaintingMachine;
class HydrogenBalloon;

class FreakManager : public Component {
 public:
  // The crane whose slewing and trolley commands are written.
  Ref<CraneController> Crane;
  // The painting machine whose arm tilt and turn commands are written.
  Ref<PaintingMachine> painter;
  // The balloon; neither read nor written.
  Ref<HydrogenBalloon> ballon;

  void Update() override;

  // An axis value truncated toward zero: only a full deflection gives a non-zero command.
  static int Command(float axis) { return static_cast<int>(axis); }

  static void Describe(TypeBuilder<FreakManager>& t);
};

}  // namespace cw
