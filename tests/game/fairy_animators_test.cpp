// The scene animators: blinking, pulsing and rising markers, windmills, spinners and the clearing trigger.
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/fairy/animate_objects.h"
#include "game/fairy/new_objects.h"
#include "game/fairy/rotate.h"
#include "game/fairy/wind_mill.h"
#include "missions_fixture.h"

namespace cw::test {
namespace {

// Runs the small scene animators on hand-made objects and checks what they have done to them at
// chosen moments. A test adds the component, advances the world with Step, Steps or RunUntil, and
// then reads transforms, materials or object references. RunUntil takes a world time, so the timed
// checks note Now() as their origin and add offsets to it.
class AnimatorsTest : public MissionsTest {};

TEST_F(AnimatorsTest, ABlinkingMarkerSwapsItsMaterialsAndFirstShrinksToTheDefaultScale) {
  GameObject* marker = Make("Marker");
  // A scale of 2 differs from the default of 1, which makes the first shrink measurable.
  marker->transform().SetLocalScale(Vec3(2));
  auto* renderer = marker->AddComponent<MeshRenderer>();
  auto* blink = marker->AddComponent<AnimateObjects>();
  blink->mat1 = LoadMaterial(world, "MarkerGold");
  blink->mat2 = LoadMaterial(world, "MarkerWhite");
  const auto scale = [&] { return marker->transform().localScale().x; };
  world.Step();  // it starts in its first frame
  const double t0 = Now();

  RunUntil(t0 + 0.1);
  EXPECT_LT(scale(), 2);
  EXPECT_GT(scale(), 1);
  RunUntil(t0 + 0.2);
  EXPECT_NEAR(scale(), 1, 1e-4) << "the first tween goes to the construction defaults";
  // The materials swap every 0.2 s: mat2 at 0.2, mat1 at 0.4 and mat2 again at 0.6.
  EXPECT_EQ(renderer->sharedMaterial(), blink->mat2);
  RunUntil(t0 + 0.4);
  EXPECT_NEAR(scale(), 2, 1e-4) << "then back to the recorded scale";
  EXPECT_EQ(renderer->sharedMaterial(), blink->mat1);
  RunUntil(t0 + 0.6);
  EXPECT_EQ(renderer->sharedMaterial(), blink->mat2);
  EXPECT_NEAR(scale(), 2, 1e-4) << "and keeps it while it blinks";

  blink->blinking = false;
  // The marker showed mat2 when the flag was cleared, so finding mat1 0.6 s later proves that the
  // cycle ran on to its closing swap.
  RunUntil(t0 + 1.2);
  EXPECT_EQ(renderer->sharedMaterial(), blink->mat1) << "a cleared flag ends the cycle on mat1";
}

TEST_F(AnimatorsTest, PulseAndRiseCyclesRepeat) {
  auto* pulse = Make("Ring")->AddComponent<AnimateObjects>();
  // Blinking is on unless cleared, and its own scale tween would disturb the pulse.
  pulse->blinking = false;
  pulse->animatPointingArea = true;
  auto* rise = Make("Arrow", nullptr, {0, 3, 0})->AddComponent<AnimateObjects>();
  rise->blinking = false;
  rise->animatUpDown = true;
  // This is the local height a cycle ends at, not an offset: the arrow placed at 3 arrives at 0.5,
  // not at 3.5.
  rise->upDownValue = 0.5f;
  world.Step();
  const double t0 = Now();
  RunUntil(t0 + 0.4);
  EXPECT_NEAR(pulse->transform().localScale().x, 0.8f, 1e-4);
  RunUntil(t0 + 0.6);
  EXPECT_NEAR(pulse->transform().localScale().x, 1, 1e-4);
  RunUntil(t0 + 1.48);
  EXPECT_NEAR(rise->transform().localPosition().y, 0.5f, 0.01f) << "the first rise from its placed height";
  // A cycle lasts 1.5 s, so 1.48 falls just before its end, 1.54 just after the restart, and 3.0
  // at the end of the second.
  RunUntil(t0 + 1.54);
  EXPECT_LT(rise->transform().localPosition().y, 0.05f) << "dropped to 0 at once, rising again";
  RunUntil(t0 + 3.0);
  EXPECT_NEAR(rise->transform().localPosition().y, 0.5f, 0.01f);
}

TEST_F(AnimatorsTest, WindmillsWheelsAndSpinnersTurn) {
  struct Case {
    bool isWheel;
    float speed;
    // Index into the Euler angles: wheels turn about x (0), mills about z (2).
    int axis;
    float after1s;
  } cases[] = {{false, 50, 2, 50}, {false, -50, 2, -50}, {true, 50, 0, 50}};
  for (const Case& c : cases) {
    auto* mill = Make("Mill")->AddComponent<WindMill>();
    mill->isWheel = c.isWheel;
    mill->speed = c.speed;
    const double start = Now();
    RunUntil(start + 1);
    ExpectAngle(c.after1s, mill->transform().localEulerAngles()[c.axis], 0.01f);
  }

  GameObject* tilted = Make("Sign");
  // The tilt tells a spin about the world's vertical from one about the sign's own axis: x stays
  // at 30 while y gains 50 degrees in half a second.
  tilted->transform().SetEulerAngles({30, 0, 0});
  tilted->AddComponent<Rotate>();
  const double start = Now();
  RunUntil(start + 0.5);
  ExpectAngle(30, tilted->transform().eulerAngles().x, 0.01f);
  ExpectAngle(50, tilted->transform().eulerAngles().y, 0.01f);
}

TEST_F(AnimatorsTest, TheClearingTriggerRemovesOnlyObjectsNamedDestroy) {
  GameObject* clearing = Make("Clearing");
  clearing->AddComponent<BoxCollider>()->isTrigger = true;
  clearing->AddComponent<NewObjects>();
  // A Ref tests false once its object is destroyed, so it can still be asked after the trigger has
  // removed it.
  Ref<GameObject> named = Make("Destroy", nullptr, {0.2f, 0, 0});
  named->AddComponent<BoxCollider>()->isTrigger = true;
  Ref<GameObject> tagged = Make("Crate", nullptr, {-0.2f, 0, 0});
  tagged->SetTag("Destroy");
  tagged->AddComponent<BoxCollider>()->isTrigger = true;
  Steps(3);
  EXPECT_FALSE(named);
  EXPECT_TRUE(tagged);
}

}  // namespace
}  // namespace cw::test
