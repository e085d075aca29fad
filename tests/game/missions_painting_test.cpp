// The painting machine of level 5: its arm, the arrival at the painting spot, the spray hits that
// paint and count, the progress bar, and the relay of the painter's stick.
#include "engine/camera/follow_rig.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/vehicle.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/names.h"
#include "game/flow/game_manager.h"
#include "game/flow/mission_ai.h"
#include "game/missions/freak_manager.h"
#include "game/missions/painting_machine.h"
#include "game/missions/sand_particles.h"
#include "missions_fixture.h"

namespace cw::test {
namespace {

// Builds a painting machine with its arm, spray, controls and progress bar, plus castle parts to
// be hit, and checks it piece by piece. A hit goes from the spray's collision callback to the
// part's material and the machine's count, and from there to the bar and the completion message.
// The arm is steered through two state numbers, which a relay can fill from the input axes. Build
// ends with one step, so the machine has started and counted its seeds before a test acts; parts
// made later are not in that total.
class PaintingTest : public MissionsTest {
 protected:
  // A machine on no ground (no gravity) with its arm and spray, the bar, and `seeds` castle parts.
  void Build(int seeds = 10, int startCount = 0) {
    SetLevel(5);
    blackOut = Make("BlackOut");
    blackOut->SetActive(false);
    auto* gm = Make("GameManager")->AddComponent<GameManager>();
    gm->fadinOutScreen = blackOut;
    rig = Make("Camera")->AddComponent<FollowRig>();
    mission = Make("Level5")->AddComponent<MissionAI>();
    mission->mission = Mission::Mission5;
    mission->txtStory = Make("Story")->AddComponent<Text>();

    bar = Make("ProgressBar");
    bar->SetActive(false);
    fill = Make("Fill", bar)->AddComponent<Image>();
    percent = Make("Caption", bar)->AddComponent<Text>();
    drive = Make("Drive");
    paint = Make("Paint");
    paint->SetActive(false);
    btnStart = Make("btnStartPaint", paint);
    btnStop = Make("btnStopPaint", paint);
    btnStop->SetActive(false);

    GameObject* o = Make("PaintingMachine");
    body = o->AddComponent<Rigidbody>();
    // Without gravity and ground the machine stays where a test puts it.
    body->useGravity = false;
    o->AddComponent<BoxCollider>()->size = {2, 2, 3};
    vehicle = o->AddComponent<Vehicle>();
    arm = Make("Arm", o, {0, 2, 0});
    spray = Make("Spray", arm, {0, 0, 1});
    spray->SetActive(false);
    auto* ps = spray->AddComponent<ParticleSystem>();
    ps->collision = true;
    // The spray collides only with objects of this tag, so anything else in its path lets it
    // through.
    ps->collisionTags = {std::string(kTagSeed)};
    // No spread: the particles leave in a straight line, so where the arm points decides what is
    // hit.
    ps->coneAngle = 0;
    ps->startSpeed = 20;
    ps->emissionRate = 30;
    sand = spray->AddComponent<SandParticles>();
    for (int i = 0; i < 10; ++i) {
      mats.push_back(std::make_shared<Material>());
      mats.back()->name = "paint" + std::to_string(i);
    }
    sand->mats = mats;

    machine = o->AddComponent<PaintingMachine>();
    machine->rotatePart = &arm->transform();
    machine->btnStartPaint = btnStart;
    machine->btnStopPaint = btnStop;
    machine->paintingParticles = spray;
    machine->paintingControls = paint;
    machine->driveControls = drive;
    machine->progressBar = bar;
    machine->fillImage = fill;
    machine->progressCount = percent;
    // Before the first step this field carries the starting count. On starting, the machine moves
    // it to currCount and puts the number of seeds here instead.
    machine->totalObjects = startCount;
    // Boxes 4 wide at a spacing of 5 do not overlap, and from x = 100 on they are far from the
    // spray. They have to exist before the step below, which is when they are counted.
    for (int i = 0; i < seeds; ++i) parts.push_back(Part("Part " + std::to_string(i), {100.0f + 5 * i, 0, 0}));
    Steps(1);
  }

  // A castle part: tagged "Seed", a box collider, a renderer with the bare castle material.
  GameObject* Part(const std::string& name, Vec3 at) {
    GameObject* o = Make(name, nullptr, at);
    o->SetTag(std::string(kTagSeed));
    o->AddComponent<BoxCollider>()->size = {4, 4, 0.5f};
    // The parts share one bare material, so comparing pointers is enough to see whether a part was
    // repainted.
    o->AddComponent<MeshRenderer>()->SetMaterial(bare);
    return o;
  }
  // Calls the collision callback directly, so a hit needs neither aim nor flight time.
  void Hit(GameObject* part) { sand->OnParticleCollision(*part); }
  int TurnSteps(int n) {
    Steps(n);
    return n;
  }
  Vec3 ArmAngles() const { return arm->transform().localEulerAngles(); }

  std::shared_ptr<Material> bare = std::make_shared<Material>();
  std::vector<std::shared_ptr<Material>> mats;
  std::vector<GameObject*> parts;
  GameObject *blackOut, *bar, *drive, *paint, *btnStart, *btnStop, *arm, *spray;
  FollowRig* rig = nullptr;
  MissionAI* mission = nullptr;
  Image* fill = nullptr;
  Text* percent = nullptr;
  Rigidbody* body = nullptr;
  Vehicle* vehicle = nullptr;
  SandParticles* sand = nullptr;
  PaintingMachine* machine = nullptr;
};

TEST_F(PaintingTest, TenSeedsMakeTenPercentAHitAndTheEighthCompletesWhileTheBarFills) {
  Build();
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_EQ(machine->totalObjects, 10);
  EXPECT_EQ(machine->currCount, 0);
  EXPECT_EQ(percent->text, "0%");
  EXPECT_FLOAT_EQ(fill->fillAmount, 0);

  for (int i = 0; i < 7; ++i) {
    Hit(parts[i]);
    // A fill takes about 2 s, so the bar has come to rest before it is read.
    RunUntil(Now() + 2.1);
    EXPECT_NEAR(fill->fillAmount, 0.1f * (i + 1), 1e-4f);
    EXPECT_EQ(percent->text, std::to_string(10 * (i + 1)) + "%");
  }
  EXPECT_FALSE(LoggedAt("Level Complete"));
  Hit(parts[7]);
  // The percentage jumps with the hit itself; only the bar takes its time.
  EXPECT_FLOAT_EQ(machine->percentage, 80);
  Steps(1);
  EXPECT_TRUE(LoggedAt("Level Complete"));
  // The bar sets out from 0.7 and one frame moves it a little, so a value under 0.75 means that
  // completion did not wait for 0.8.
  EXPECT_LT(fill->fillAmount, 0.75f) << "completes on the first update, not at the end of the fill";
  RunUntil(Now() + 2.1);
  EXPECT_EQ(percent->text, "80%");
  // The machine stays at 80 percent for many updates, yet completion is reported once.
  EXPECT_EQ(LogCount("Level Complete"), 1);
}

TEST_F(PaintingTest, TheSceneValueOfTheCountIsTheStartingCount) {
  Build(10, 3);
  EXPECT_EQ(machine->totalObjects, 10);
  // 3 of 10 is 30 percent before any hit, and the first hit makes it 4 of 10.
  EXPECT_EQ(machine->currCount, 3);
  EXPECT_EQ(percent->text, "30%");
  EXPECT_NEAR(fill->fillAmount, 0.3f, 1e-5f);
  Hit(parts[0]);
  RunUntil(Now() + 2.1);
  EXPECT_EQ(percent->text, "40%");
}

TEST_F(PaintingTest, HitsWhileAFillRunsEndOnTheHighestValue) {
  Build(4);
  Hit(parts[0]);
  // Ten frames are 0.2 s, so the first fill, on its way to 25 percent, is still running when the
  // second hit aims for 50. The bar must not fall back to the lower goal.
  Steps(10);
  Hit(parts[1]);
  RunUntil(Now() + 2.1);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
  EXPECT_EQ(percent->text, "50%");
}

TEST_F(PaintingTest, NamedCastlePartsTakeTheirPaintAndEveryHitCounts) {
  Build(0);
  struct Case {
    const char* name;
    int paint;  // -1: keeps its material
  };
  // Names have to match in full and in case: "palette" takes a paint while "Palette" does not,
  // though both count as hits. The numbers are indices into mats, and index 8 is given to no part.
  const Case cases[] = {
      {"palette", 0},
      {"3", 1},
      {"texture 2", 2},
      {"7", 3},
      {"Fairytale Castle", 4},
      {"Fairytale castle wall door 1", 5},
      {"Fairytale castle wall door 2", 6},
      {"Fairytale castle wall main door", 7},
      {"Fairytale castle wall main door stairs", 9},
      {"Fairytale castle tower", -1},
      {"Palette", -1},
  };
  int count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* part = Part(c.name, {0, -50, 0});
    Steps(1);
    Hit(part);
    EXPECT_EQ(machine->currCount, ++count);
    const auto& now = part->GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(now, c.paint < 0 ? bare : mats[c.paint]);
    EXPECT_NE(now, mats[8]);
    // The collider's removal takes effect only once a frame has run, so it is looked for after
    // this step.
    Steps(1);
    EXPECT_EQ(part->GetComponent<BoxCollider>(), nullptr) << "the box collider is removed";
  }
}

TEST_F(PaintingTest, TheSprayCountsABoxPartOnceASpherePartOnEveryHitAndPassesTheGround) {
  Build(0);
  // In the spray's way: the ground slab (not tagged), a castle wall with a box, and a ball-topped
  // post with a sphere collider beside it that the arm is turned to later.
  GameObject* ground = Make("Ground", nullptr, {0, 2, 6});
  ground->AddComponent<BoxCollider>()->size = {10, 4, 1};
  // Behind the ground slab as seen from the spray, so it can be painted only if the particles pass
  // the slab.
  GameObject* wall = Part("Fairytale Castle", {0, 2, 12});
  GameObject* ball = Make("Ball", nullptr, {12, 2, 1});
  ball->SetTag(std::string(kTagSeed));
  ball->AddComponent<SphereCollider>()->radius = 1;
  machine->StartPainting();
  // 50 frames are 1 s. The wall's near face is 10.75 units from the spray, about 0.54 s at speed
  // 20, so particles keep coming after the first hit.
  Steps(50);
  // The first hit takes the box away, and the later particles find nothing to collide with.
  EXPECT_EQ(machine->currCount, 1);
  EXPECT_EQ(wall->GetComponent<MeshRenderer>()->sharedMaterial(), mats[4]);
  auto* groundBox = ground->GetComponent<BoxCollider>();
  ASSERT_NE(groundBox, nullptr) << "the ground keeps its collider";
  EXPECT_TRUE(groundBox->enabled());

  arm->transform().SetLocalEulerAngles({0, 90, 0});
  Steps(50);
  // About 11 units of flight take 0.55 s, which leaves time for around 13 particles at 30 a
  // second. Only a box collider is removed by a hit, so the sphere stays and keeps counting.
  EXPECT_GT(machine->currCount, 5) << "a sphere-collided part counts on every hit";
  EXPECT_NE(ball->GetComponent<SphereCollider>(), nullptr);

  machine->StopPainting();
  EXPECT_FALSE(spray->activeSelf());
  EXPECT_TRUE(btnStart->activeSelf());
  EXPECT_FALSE(btnStop->activeSelf());
}

TEST_F(PaintingTest, TiltingUpStopsAtMinus28DegreesAndThenEndsEachStepBeforeTheTurn) {
  Build();
  machine->stateUpDown = 1;
  machine->stateLifRight = 1;
  Steps(10);
  // The arm tilts 0.4 degrees and turns 0.5 degrees a frame: 10 frames give -4 and 5.
  EXPECT_NEAR(SignedAngle(ArmAngles().x), -4, 1e-3f);
  EXPECT_NEAR(ArmAngles().y, 5, 1e-3f);
  Steps(100);
  const Vec3 held = ArmAngles();
  const float pitch = SignedAngle(arm->transform().eulerAngles().x);
  // The limit is tested before a step is taken, so the arm may pass -28 by less than one step of
  // 0.4.
  EXPECT_LE(pitch, -28);
  EXPECT_GT(pitch, -28.4f - 1e-3f);
  // 70 frames of 0.4 reach the limit of 28, and by then the turn has made 70 * 0.5 = 35 degrees.
  // The tolerance allows one frame more.
  EXPECT_NEAR(held.y, 0.5f * 70, 0.6f) << "the turn stopped with the tilt";
  Steps(10);
  EXPECT_EQ(ArmAngles(), held);

  // Letting go of the tilt frees the turn again, although the arm is still at its limit.
  machine->stateUpDown = 0;
  Steps(10);
  EXPECT_NEAR(ArmAngles().y, held.y + 5, 1e-3f);
  machine->stateLifRight = -1;
  Steps(4);
  // 5 degrees onward and then 4 frames back at 0.5 leave 3.
  EXPECT_NEAR(ArmAngles().y, held.y + 3, 1e-3f);

  // The limit is the arm's world pitch: a machine standing nose-up reaches it sooner.
  machine->stateLifRight = 0;
  body->isKinematic = true;  // held nose-up, out of the vehicle's righting spring
  arm->transform().SetLocalEulerAngles({0, 0, 0});
  machine->transform().SetEulerAngles({-20, 0, 0});
  machine->stateUpDown = 1;
  Steps(100);
  EXPECT_NEAR(SignedAngle(arm->transform().eulerAngles().x), -28, 0.41f);
  // The machine already contributes -20, so the arm itself gets only to -8 before the world pitch
  // is -28.
  EXPECT_NEAR(SignedAngle(ArmAngles().x), -8, 0.41f);
}

TEST_F(PaintingTest, TiltingDownHasNoLimitAndTurnsAtTheSameTime) {
  Build();
  machine->stateUpDown = -1;
  machine->stateLifRight = -1;
  Steps(150);
  // 150 frames at 0.4 are 60 degrees down, and at 0.5 they are 75 degrees of turn; neither is cut
  // short.
  EXPECT_NEAR(ArmAngles().x, 60, 1e-2f);
  EXPECT_NEAR(SignedAngle(ArmAngles().y), -75, 1e-2f);
}

TEST_F(PaintingTest, ArrivingAtTheSpotStopsTheMachineAndHandsOverToPaintingTwoSecondsLater) {
  Build();
  GameObject* other = Make("Spot", nullptr, {0, 0, 20});
  other->SetTag("Finish");
  other->AddComponent<BoxCollider>()->isTrigger = true;
  // The machine is set down on a trigger with another tag first, to show that the tag decides and
  // not the mere contact.
  machine->transform().SetPosition({0, 0, 20});
  Steps(2);
  EXPECT_FALSE(other->IsDestroyed());
  EXPECT_TRUE(vehicle->canControl);

  Ref<GameObject> spot = Make("Destination", nullptr, {0, 0, 40});
  spot->SetTag(std::string(kTagDestination));
  spot->AddComponent<BoxCollider>()->isTrigger = true;
  machine->transform().SetPosition({0, 0, 40});
  Steps(1);
  // Taken one frame after the machine was moved onto the spot, so the checks at 1.95 s and 2.05 s
  // leave a margin on both sides of the 2 s handover.
  const double t0 = Now();
  EXPECT_FALSE(spot) << "the spot is removed";
  EXPECT_FLOAT_EQ(body->drag, 200);
  EXPECT_FALSE(vehicle->canControl);
  EXPECT_TRUE(blackOut->activeSelf());

  RunUntil(t0 + 1.95);
  EXPECT_TRUE(drive->activeSelf());
  EXPECT_FALSE(paint->activeSelf());
  RunUntil(t0 + 2.05);
  EXPECT_EQ(mission->txtStory->text, "Paint your dream house");
  EXPECT_FLOAT_EQ(rig->yaw, -90);
  EXPECT_FLOAT_EQ(rig->closestDistance, 15);
  EXPECT_TRUE(paint->activeSelf());
  EXPECT_FALSE(drive->activeSelf());

  machine->StartPainting();
  EXPECT_TRUE(spray->activeSelf());
  EXPECT_TRUE(btnStop->activeSelf());
  EXPECT_FALSE(btnStart->activeSelf());
}

TEST_F(PaintingTest, TheRelayWritesOnlyFullDeflectionsOfThePainterAxes) {
  Build();
  auto* relay = Make("Relay")->AddComponent<FreakManager>();
  relay->painter = machine;
  struct Case {
    float h, v;
    int turn, tilt;
  };
  // Only exactly 1 or -1 gets through; 0.99 and -0.5 become 0. The cases run on one machine, so
  // the third also shows a tilt of 1 being reset by a partial deflection instead of being kept.
  for (const Case c : {Case{0.99f, -1, 0, -1}, Case{-1, 1, -1, 1}, Case{1, -0.5f, 1, 0}, Case{-0.99f, 0, 0, 0}}) {
    world.input().SetAxis("PainterH", c.h);
    world.input().SetAxis("PainterV", c.v);
    Steps(1);
    EXPECT_EQ(machine->stateLifRight, c.turn) << c.h;
    EXPECT_EQ(machine->stateUpDown, c.tilt) << c.v;
  }
}

}  // namespace
}  // namespace cw::test
