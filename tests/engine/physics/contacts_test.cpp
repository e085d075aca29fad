#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "physics_fixture.h"

namespace cw::test {
namespace {

class Contacts : public PhysicsTest {};

TEST_F(Contacts, TransformMovedObjectEntersAndLeavesATriggerOnce) {
  // The crane hook and the fairies: objects moved by their transforms, with or without a kinematic body.
  struct Case {
    const char* what;
    bool kinematic;       // the mover carries a kinematic rigid body
    bool moverIsTrigger;  // the mover is the trigger and the still box is solid
  } cases[] = {
      {"no rigid body", false, false},
      {"kinematic body", true, false},
      {"moving trigger over a solid box", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* zone = Box("Placer", {0, 0, 0}, Vec3(2), !c.moverIsTrigger);
    GameObject* hook = Box("Hook", {-5, 0, 0}, Vec3(0.5f), c.moverIsTrigger);
    if (c.kinematic) hook->AddComponent<Rigidbody>()->isKinematic = true;
    Steps(2);
    EXPECT_TRUE(Heard(hook).empty());

    for (int i = 0; i < 100; ++i) {  // across the zone and out the other side, 0.1 m a step
      hook->transform().Translate({0.1f, 0, 0});
      Steps(1);
      if (i == 45) {
        // Inside: reported on both sides, once.
        EXPECT_EQ(Heard(hook), Strings{"enter Placer"});
        EXPECT_EQ(Heard(zone), Strings{"enter Hook"});
      }
    }
    EXPECT_EQ(Heard(hook), (Strings{"enter Placer", "exit Placer"}));
    EXPECT_EQ(Heard(zone), (Strings{"enter Hook", "exit Hook"}));
    world.Destroy(zone);
    world.Destroy(hook);
    Steps(1);
  }
}

TEST_F(Contacts, OverlapsAtSetupAreSeenOnTheFirstStep) {
  GameObject* a = Box("A", {0, 0, 0}, Vec3(2), true);
  GameObject* b = Box("B", {0.5f, 0, 0});  // neither moves, and neither has a rigid body
  Steps(1);
  EXPECT_EQ(Heard(a), Strings{"enter B"});
  EXPECT_EQ(Heard(b), Strings{"enter A"});
  Steps(20);
  EXPECT_EQ(Heard(a).size(), 1u);
}

TEST_F(Contacts, TurnedTriggerMeetsWhatTouchesItsBoxNotItsBounds) {
  GameObject* zone = Box("Zone", {0, 0, 0}, Vec3(2), true);
  zone->transform().SetEulerAngles({0, 45, 0});
  GameObject* bee = Box("Bee", {1.1f, 0, 1.1f}, Vec3(0.2f));  // inside the bounds, off the turned box
  Steps(2);
  EXPECT_TRUE(Heard(zone).empty());
  bee->transform().SetPosition({0.5f, 0, 0.5f});
  Steps(1);
  EXPECT_EQ(Heard(zone), Strings{"enter Bee"});
}

TEST_F(Contacts, SolidContactRaisesCollisionEnterOnceOnBothSides) {
  GameObject* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  // A dynamic body whose collider sits on a child: the body's object hears the contact too.
  GameObject* crate = world.CreateObject("Crate");
  crate->transform().SetPosition({0, 3, 0});
  crate->AddComponent<Rigidbody>();
  crate->AddComponent<Recorder>();
  GameObject* lid = Box("Lid", {0, 3, 0});
  lid->transform().SetParent(&crate->transform());
  Steps(150);  // falls, lands, rests
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(Heard(ground), Strings{"hit Lid"});
  EXPECT_EQ(Heard(lid), Strings{"hit Ground"});
  EXPECT_EQ(Heard(crate), Strings{"hit Ground"});
}

TEST_F(Contacts, AColliderMovedOnItsBodyMovesWithIt) {
  // A machine whose arm, a child with its own collider, swings into a trigger.
  GameObject* machine = world.CreateObject("Machine");
  machine->AddComponent<Rigidbody>()->useGravity = false;
  machine->AddComponent<Recorder>();
  machine->AddComponent<BoxCollider>();
  GameObject* arm = Box("Arm", {0, 0, 1});
  arm->transform().SetParent(&machine->transform());
  GameObject* zone = Box("Zone", {0, 0, 4}, Vec3(1), true);
  Steps(2);
  arm->transform().SetLocalPosition({0, 0, 3.5f});
  Steps(1);
  EXPECT_EQ(Heard(zone), Strings{"enter Arm"});
  EXPECT_EQ(Heard(machine), Strings{"enter Zone"});
  EXPECT_EQ(machine->transform().position(), Vec3(0));
}

TEST_F(Contacts, RemovedRigidBodyLeavesTheObjectToItsTransform) {
  GameObject* crate = Box("Crate", {0, 10, 0});
  auto* rb = crate->AddComponent<Rigidbody>();
  GameObject* zone = Box("Zone", {6, 8, 0}, Vec3(2), true);
  Steps(10);
  EXPECT_LT(crate->transform().position().y, 9.9f);  // falling

  world.Destroy(rb);  // as the crane hook does when it picks a part up (at the end of the frame)
  Steps(1);
  const float y = crate->transform().position().y;
  Steps(20);
  EXPECT_NEAR(crate->transform().position().y, y, 1e-4f);  // no more gravity

  // Moved by its transform, it still meets triggers.
  crate->transform().SetPosition({6, 8, 0});
  Steps(1);
  EXPECT_EQ(Heard(zone), Strings{"enter Crate"});
  crate->transform().SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(Heard(zone), (Strings{"enter Crate", "exit Crate"}));
}

// What the crane hook does on touching a part: takes it as a child and removes its collider and body.
class Grabber : public Recorder {
 public:
  void OnCollisionEnter(Collider& other) override {
    Recorder::OnCollisionEnter(other);
    if (!other.gameObject().CompareTag("PickAble")) return;
    other.SetEnabled(false);
    other.transform().SetParent(&transform(), true);
    world().Destroy(other.attachedRigidbody());
  }
};

TEST_F(Contacts, HookPicksAPartUpInItsContactAndCarriesItIntoATrigger) {
  Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* part = Box("Roof", {0, 0.5f, 0});
  part->SetTag("PickAble");
  part->AddComponent<Rigidbody>();
  GameObject* placer = Box("Placer", {10, 3, 0}, Vec3(2), true);
  GameObject* hook = world.CreateObject("Hook");
  hook->transform().SetPosition({0, 3, 0});
  hook->AddComponent<Rigidbody>()->isKinematic = true;
  hook->AddComponent<BoxCollider>()->size = Vec3(0.5f);
  auto* grabber = hook->AddComponent<Grabber>();
  Steps(20);  // the part settles

  while (hook->transform().position().y > 1.2f) hook->transform().Translate({0, -0.05f, 0}), Steps(1);
  EXPECT_EQ(grabber->heard, Strings{"hit Roof"});
  EXPECT_EQ(part->transform().parent(), &hook->transform());
  const Vec3 offset = part->transform().position() - hook->transform().position();

  hook->transform().SetPosition({0, 3, 0});
  for (int i = 0; i < 40; ++i) hook->transform().Translate({0.25f, 0, 0}), Steps(1);
  EXPECT_NEAR(glm::length(part->transform().position() - hook->transform().position() - offset), 0, 1e-3f);
  EXPECT_EQ(grabber->heard, (Strings{"hit Roof", "enter Placer"}));
  EXPECT_EQ(Heard(placer), Strings{"enter Hook"});  // the carried part has no collider any more
}

TEST_F(Contacts, CollidersLeavingTheWorldDropTheirContactsWithoutExit) {
  GameObject* zone = Box("Zone", {0, 0, 0}, Vec3(2), true);
  GameObject* fairy = Box("Fairy", {0, 0, 0});
  Steps(1);
  fairy->SetActive(false);
  Steps(2);
  fairy->SetActive(true);  // back in, still overlapping: a new contact
  Steps(2);
  fairy->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(2);
  EXPECT_EQ(Heard(zone), (Strings{"enter Fairy", "enter Fairy"}));
  world.Destroy(zone);
  Steps(2);
  EXPECT_EQ(Heard(fairy), (Strings{"enter Zone", "enter Zone"}));
}

TEST_F(Contacts, TwoDimensionalAndThreeDimensionalLayersNeverMeet) {
  // A 3D trigger and a 3D box, and two 2D boxes, all in the same place.
  GameObject* trigger3d = Box("Trigger3D", {0, 0, 0}, Vec3(3), true);
  GameObject* box3d = Box("Box3D", {0, 0, 0});
  GameObject* catcher = world.CreateObject("Catcher");
  catcher->AddComponent<BoxCollider2D>()->size = Vec2(2, 2);
  catcher->AddComponent<Recorder>();
  GameObject* enemy = world.CreateObject("Enemy");
  enemy->transform().SetPosition({5, 0, 0});
  enemy->AddComponent<CircleCollider2D>();
  enemy->AddComponent<Recorder>();
  Steps(2);
  EXPECT_EQ(Heard(catcher), Strings{});
  enemy->transform().SetPosition({1.2f, 0.3f, 40});  // depth does not matter in 2D
  Steps(2);
  EXPECT_EQ(Heard(catcher), Strings{"hit2d Enemy"});
  EXPECT_EQ(Heard(enemy), Strings{"hit2d Catcher"});
  EXPECT_EQ(Heard(trigger3d), Strings{"enter Box3D"});
  EXPECT_EQ(Heard(box3d), Strings{"enter Trigger3D"});
}

TEST_F(Contacts, ABodyFallingOutOfTheWorldIsLoggedOnceAndStops) {
  LogCapture log;
  GameObject* rock = Box("Rock", {0, -95, 0});
  rock->AddComponent<Rigidbody>();
  Steps(200);
  EXPECT_EQ(log.Count("/Rock fell below y = -100"), 1);
  const float y = rock->transform().position().y;
  EXPECT_LT(y, -99);
  Steps(10);
  EXPECT_EQ(rock->transform().position().y, y);
}

TEST_F(Contacts, DragOf200StopsABodyWithinAFewSteps) {
  GameObject* sled = Box("Sled", {0, 5, 0});
  auto* rb = sled->AddComponent<Rigidbody>();
  rb->useGravity = false;
  rb->SetVelocity({0, 0, 8});
  Steps(5);
  EXPECT_GT(rb->velocity().z, 7);
  rb->drag = 200;
  Steps(4);
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
}

TEST_F(Contacts, RaycastsFindTheNearestColliderAndItsObject) {
  Box("Near", {0, 0, 5});
  Box("Far", {0, 0, 10});
  Box("Mist", {0, 0, 2}, Vec3(1), true);
  // A body made of two child boxes: the ray names the child it hits.
  GameObject* cart = world.CreateObject("Cart");
  cart->transform().SetPosition({5, 0, 0});
  cart->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* front = Box("Front", {5, 0, -1});
  GameObject* back = Box("Back", {5, 0, 1});
  front->transform().SetParent(&cart->transform());
  back->transform().SetParent(&cart->transform());
  Steps(1);

  RaycastHit hit;
  ASSERT_TRUE(Raycast(world, {0, 0, 0}, {0, 0, 1}, 100, &hit));
  EXPECT_EQ(hit.object->name(), "Near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  ASSERT_TRUE(Raycast(world, {0, 0, 0}, {0, 0, 1}, 100, &hit, true));
  EXPECT_EQ(hit.object->name(), "Mist");
  EXPECT_FALSE(Raycast(world, {0, 0, 0}, {0, 0, 1}, 4));
  ASSERT_TRUE(Raycast(world, {5, 0, 10}, {0, 0, -1}, 100, &hit));
  EXPECT_EQ(hit.object->name(), "Back");
  ASSERT_TRUE(SphereCast(world, {0, 2, 0}, 1.6f, {0, 0, 1}, 100, &hit));  // passes above the boxes but grazes Near
  EXPECT_EQ(hit.object->name(), "Near");

  // A collider moved since the last step is found where it is now.
  world.Find("Near")->transform().SetPosition({0, 0, 3});
  ASSERT_TRUE(Raycast(world, {0, 0, 0}, {0, 0, 1}, 100, &hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

}  // namespace
}  // namespace cw::test
