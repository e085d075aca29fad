// The crane hook: picking a "PickAble" part, the freeze while it is drawn in, and the triggers.
#include "engine/camera/follow_rig.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/flow/game_manager.h"
#include "game/missions/crane_controller.h"
#include "game/missions/hook.h"
#include "game/missions/placing_objects.h"
#include "missions_fixture.h"

namespace cw::test {
namespace {

// Checks the hook by calling its collision and trigger handlers directly, so each contact happens
// at a chosen moment rather than when physics finds one. Build makes the hook, its carry point,
// the camera rig and the placement, while Part and Trigger make what the hook meets. The tests
// then follow a part from the pick, through the timed draw to the carry point, to the handover at
// the placer. Build runs no frame, so a test can still change fields before its own first step.
class HookTest : public MissionsTest {
 protected:
  void Build(bool withCrane = true) {
    Make("GameManager")->AddComponent<GameManager>();
    if (withCrane) crane = Make("Crane")->AddComponent<CraneController>();
    hookObject = Make("Hook", nullptr, {0, 8, 0});
    hookObject->AddComponent<BoxCollider>();
    carry = Make("CarryPoint", hookObject, {0, -1.5f, 0});
    hook = hookObject->AddComponent<Hook>();
    hook->objPosition = carry;
    hook->level3CamTarget = &Make("CastleView", nullptr, {30, 5, 0})->transform();
    rig = Make("Camera")->AddComponent<FollowRig>();
    rig->target = &hookObject->transform();
    // Differs from the 45 expected after a placement, so the tests can tell a changed distance
    // from an untouched one.
    rig->closestDistance = 30;
    placing = Make("Placing")->AddComponent<PlacingObjects>();
  }

  // A part lying on a pallet, with a collider and a body held still.
  GameObject* Part(const std::string& name, const std::string& tag, Vec3 position) {
    // The part starts as a child of the pallet, so a pick has to move it from one parent to
    // another, and an ignored part visibly stays where it was.
    GameObject* pallet = Make(name + "Pallet", nullptr, position);
    GameObject* part = Make(name, pallet);
    part->SetTag(tag);
    part->AddComponent<BoxCollider>();
    part->AddComponent<Rigidbody>()->useGravity = false;
    return part;
  }

  GameObject* Trigger(const std::string& name) {
    // 28 units below the hook at y 8, which keeps physics from adding contacts to those the tests
    // make by hand.
    GameObject* o = Make(name, nullptr, {0, -20, 0});
    o->AddComponent<BoxCollider>()->isTrigger = true;
    return o;
  }

  // The object must have a BoxCollider, since the result is dereferenced unchecked.
  static Collider& ColliderOf(GameObject* o) { return *o->GetComponent<BoxCollider>(); }

  CraneController* crane = nullptr;
  GameObject* hookObject = nullptr;
  GameObject* carry = nullptr;
  Hook* hook = nullptr;
  FollowRig* rig = nullptr;
  PlacingObjects* placing = nullptr;
};

TEST_F(HookTest, PickFreezesTheCraneAndDrawsThePartToTheCarryPoint) {
  Build();
  GameObject* part = Part("Roof", "PickAble", {2, 1, 0});
  Steps(1);
  const Vec3 before = part->transform().position();
  // The carry point hangs 1.5 below the hook at y 8, so this is (0, 6.5, 0).
  const Vec3 carryAtPick = carry->transform().position();
  const double t0 = Now();

  hook->OnCollisionEnter(ColliderOf(part));
  EXPECT_TRUE(crane->stopMove);
  EXPECT_TRUE(hook->isPick);
  EXPECT_EQ(hook->placingObject, part);
  EXPECT_EQ(part->parent(), hookObject);
  EXPECT_NEAR(glm::distance(part->transform().position(), before), 0, 1e-4f);
  EXPECT_FALSE(part->GetComponent<BoxCollider>()->enabled());
  // The collider is off at once, but the body is only expected to be gone after a frame.
  Steps(1);
  EXPECT_EQ(part->GetComponent<Rigidbody>(), nullptr);

  // Lowers the carry point to y 5 in mid-draw; the part must still end at y 6.5, the place saved
  // at the pick.
  carry->transform().SetLocalPosition({0, -3, 0});  // where the carry point was at the pick counts
  // The two checks bracket the end of the freeze: still held at 1.18 s, free by 1.24 s, three
  // frames of 0.02 s later.
  RunUntil(t0 + 1.18);
  EXPECT_TRUE(crane->stopMove);
  RunUntil(t0 + 1.24);
  EXPECT_FALSE(crane->stopMove);
  EXPECT_NEAR(glm::distance(part->transform().position(), carryAtPick), 0, 1e-4f);
}

TEST_F(HookTest, IgnoresOtherTagsAndASecondPick) {
  Build();
  GameObject* first = Part("First", "PickAble", {2, 1, 0});
  GameObject* second = Part("Second", "PickAble", {-2, 1, 0});
  GameObject* lowerCase = Part("Lower", "pickable", {0, 1, 2});
  Steps(1);
  hook->OnCollisionEnter(ColliderOf(lowerCase));
  EXPECT_FALSE(hook->isPick);
  EXPECT_FALSE(crane->stopMove);

  hook->OnCollisionEnter(ColliderOf(first));
  // Waits out the freeze, so that a stopped crane below could only come from the second contact.
  RunUntil(Now() + 1.3);  // carrying now, crane free again
  hook->OnCollisionEnter(ColliderOf(second));
  EXPECT_EQ(hook->placingObject, first);
  EXPECT_FALSE(crane->stopMove);
  for (GameObject* o : {second, lowerCase}) {
    EXPECT_NE(o->parent(), hookObject);
    EXPECT_TRUE(o->GetComponent<BoxCollider>()->enabled());
  }
  // A body's removal shows only after a frame, so checking sooner would prove nothing.
  Steps(1);
  EXPECT_NE(second->GetComponent<Rigidbody>(), nullptr);
}

TEST_F(HookTest, PicksWithoutACrane) {
  Build(/*withCrane=*/false);
  GameObject* part = Part("Roof", "PickAble", {2, 1, 0});
  Steps(1);
  hook->OnCollisionEnter(ColliderOf(part));
  EXPECT_EQ(part->parent(), hookObject);
  RunUntil(Now() + 1.3);
  EXPECT_NEAR(glm::distance(part->transform().position(), carry->transform().position()), 0, 1e-4f);
}

TEST_F(HookTest, TriggersAreTestedByExactName) {
  Build();
  Steps(1);
  struct Case {
    const char* name;
    bool destroyed;
  };
  // The near misses rule out looser matching: "destroy" a case-blind test, "DestroyObj1" a prefix
  // test.
  for (const Case c : {Case{"DestroyObj", true}, Case{"Destroy", true}, Case{"destroy", false},
                       Case{"DestroyObj1", false}, Case{"Placer", false}}) {
    SCOPED_TRACE(c.name);
    // The Ref reads as null once its object is destroyed, where a raw pointer would dangle.
    Ref<GameObject> volume = Trigger(c.name);
    hook->OnTriggerEnter(ColliderOf(volume.get()));
    Steps(1);
    EXPECT_EQ(volume == nullptr, c.destroyed);
    EXPECT_EQ(LogCount(std::string("trigger enter with: ") + c.name), 1);
    if (!c.destroyed) {
      EXPECT_TRUE(volume->activeSelf()) << "an empty hook leaves the placing spot alone";
    }
  }
  EXPECT_FLOAT_EQ(placing->delay, 0.5f);
}

TEST_F(HookTest, CarryingIntoThePlacerStartsThePlacementAndMovesTheCameraToItsTarget) {
  for (bool camTarget : {true, false}) {
    SCOPED_TRACE(camTarget);
    // LoggedAt returns the first match, so the first round's completion would otherwise be taken
    // for the second's.
    ClearLog();
    Build();
    if (!camTarget) hook->level3CamTarget = nullptr;
    GameObject* part = Part("Roof", "PickAble", {2, 1, 0});
    GameObject* target = Make("RoofTarget", nullptr, {20, 9, 0});
    // Parts and targets are paired by index.
    placing->placingObjects = {part};
    placing->placingObjectsPositions = {&target->transform()};
    GameObject* placer = Trigger("Placer");
    Steps(1);
    hook->OnCollisionEnter(ColliderOf(part));
    RunUntil(Now() + 1.3);

    const double t0 = Now();
    hook->OnTriggerEnter(ColliderOf(placer));
    EXPECT_FALSE(hook->isPick);
    EXPECT_FALSE(placer->activeSelf());
    EXPECT_EQ(part->parent(), nullptr) << "the placement took the part over";
    if (camTarget) {
      EXPECT_EQ(rig->target, hook->level3CamTarget);
      EXPECT_FLOAT_EQ(rig->closestDistance, 45);
    } else {
      EXPECT_EQ(rig->target, &hookObject->transform());
      EXPECT_FLOAT_EQ(rig->closestDistance, 30);
    }
    RunUntil(t0 + 2.1);
    EXPECT_NEAR(glm::distance(part->transform().position(), target->transform().position()), 0, 1e-3f);
    ASSERT_TRUE(LoggedAt("Level Complete"));
    EXPECT_NEAR(*LoggedAt("Level Complete") - t0, 2, 0.021);

    // Loops over a copy because destroying roots may change the world's own list. The next round
    // builds objects with the same names, so the old ones must be gone first.
    for (GameObject* root : std::vector<GameObject*>(world.sceneRoots())) world.Destroy(root);
    Steps(1);
  }
}

}  // namespace
}  // namespace cw::test
