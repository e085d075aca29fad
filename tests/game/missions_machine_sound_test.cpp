// A machine's hum follows its speed and falls silent while the game is paused.
#include "engine/platform/audio_source.h"
#include "game/missions/machine_sound.h"
#include "tests/game/flow_fixture.h"

namespace cw::test {
namespace {

using MachineSoundTest = FlowTest;

// Moves a machine by its transform and checks that the hum's volume follows the measured speed
// between two limits, and drops to nothing when time stops.
TEST_F(MachineSoundTest, LouderWhenMovingSilentWhenPaused) {
  GameObject* machine = world().CreateObject("Machine");
  machine->AddComponent<AudioSource>();
  MachineSound* sound = machine->AddComponent<MachineSound>();
  sound->idleVolume = 0.1f;
  sound->fullVolume = 0.5f;
  sound->fullSpeed = 6;
  Run(1);
  EXPECT_NEAR(sound->volume(), 0.1f, 0.01f) << "standing: the idle hum";

  const auto drive = [&](float speed, double seconds) {
    // Counts real time but moves by game time, so the speed holds at any frame length.
    for (double t = 0; t < seconds; t += world().time().unscaledDeltaTime()) {
      machine->transform().Translate(Vec3(0, 0, speed * world().time().deltaTime()));
      world().Step();
    }
  };
  drive(3, 1);
  // 3 of 6 is half, so 0.1 + 0.5 * (0.5 - 0.1) = 0.3.
  EXPECT_NEAR(sound->volume(), 0.3f, 0.02f) << "half speed: half way up";
  drive(12, 1);
  // 12 of 6 would give 0.9 without the cap at full volume.
  EXPECT_NEAR(sound->volume(), 0.5f, 0.02f) << "faster than full speed: no louder";
  EXPECT_NEAR(machine->GetComponent<AudioSource>()->volume, sound->volume(), 1e-6f);

  world().time().SetTimeScale(0);
  Run(1);
  EXPECT_NEAR(sound->volume(), 0, 0.01f) << "paused";
}

}  // namespace
}  // namespace cw::test
