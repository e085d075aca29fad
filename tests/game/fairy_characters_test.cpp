// Fairies, enemies, bees and the 2D catcher, on small hand-made scenes.
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "game/fairy/bee.h"
#include "game/fairy/collision_two_d.h"
#include "game/fairy/fairy_tale.h"
#include "game/missions/follow_way_points.h"
#include "game/missions/way_points.h"
#include "missions_fixture.h"

namespace cw::test {
namespace {

// Puts one kind of character at a time into a small scene, steps the world and checks what it did
// to itself and its neighbours. Fairy() builds a walking or flying fairy and leaves its animator
// in the fixture, so `animator` is null until that call; SetHeight then moves the fairy across its
// flying height. Those tests read the grounded flag, the animator's booleans and the wing beat.
// The enemy, bee and catcher tests build their own objects and look at what was spawned, hidden or
// destroyed.
class CharactersTest : public MissionsTest {
 protected:
  // A fairy with wings, an animator with the three parameters and a follower at `speed`, heading
  // for a far waypoint at the flying height; its height is set by hand.
  FairyTale* Fairy(float speed) {
    GameObject* f = Make("Fairy");
    auto* path = Make("Path")->AddComponent<WayPoints>();
    // At speed 1 a waypoint 1000 units away stays out of reach for the few seconds a test lasts,
    // so the follower keeps moving.
    path->paht_objs.push_back(&Make("Far", &path->gameObject(), {1000, 2, 0})->transform());  // level with the height
    auto* follower = f->AddComponent<FollowWayPoints>();
    follower->pathToFollow = path;
    follower->speed = speed;
    animator = f->AddComponent<Animator>();
    // These are the values of a walking fairy, so a change to Flying has to come from the fairy
    // itself.
    animator->parameters = {{"Flying", false}, {"Walk", true}, {"Idle", false}};
    auto* fairy = f->AddComponent<FairyTale>();
    fairy->leftWing = Make("WingL", f);
    fairy->rightWing = Make("WingR", f);
    fairy->heiht = 2;
    return fairy;
  }
  void SetHeight(FairyTale* f, float y) {
    // Changes y alone and so keeps the ground the follower has covered.
    Vec3 p = f->transform().localPosition();
    p.y = y;
    f->transform().SetLocalPosition(p);
  }
  Animator* animator = nullptr;
};

TEST_F(CharactersTest, AFairyFliesFromItsHeightOnAndLogsEachCrossingOnce) {
  FairyTale* fairy = Fairy(1);
  SetHeight(fairy, 2);  // exactly at the height counts as flying
  world.Step();
  EXPECT_FALSE(fairy->grounded);
  EXPECT_TRUE(animator->GetBool("Flying"));
  EXPECT_FALSE(animator->GetBool("Walk"));
  EXPECT_TRUE(fairy->IsInvoking("FairyTaleWings"));

  // Around the height of 2 this reads: 2.5 still flying, 1.0 lands, 0.5 still down, 3.0 takes off,
  // 3.5 still up, 1.5 lands. With the start that makes two messages of each kind.
  for (const float y : {2.5f, 1.0f, 0.5f, 3.0f, 3.5f, 1.5f}) {
    SetHeight(fairy, y);
    // The second step at an unchanged height would reveal a message logged per frame instead of
    // per crossing.
    Steps(2);
  }
  EXPECT_EQ(LogCount("Flying now"), 2);  // at 2, then at 3
  EXPECT_EQ(LogCount("Walking now"), 2);
  EXPECT_TRUE(fairy->grounded);
  EXPECT_TRUE(animator->GetBool("Walk"));
  EXPECT_FALSE(fairy->IsInvoking("FairyTaleWings")) << "landing stops the wing beat";
}

TEST_F(CharactersTest, AFairyThatStopsWhileFlyingIdlesButKeepsBeatingItsWings) {
  FairyTale* fairy = Fairy(1);
  SetHeight(fairy, 5);
  world.Step();
  // Stopped after one step, so the fairy has already taken up flying and its wing beat before it
  // has to idle.
  fairy->GetComponent<FollowWayPoints>()->speed = 0;
  Transform& wing = fairy->leftWing->transform();
  RunUntil(2.0);  // the first beat: up to 40 degrees over 2 s
  ExpectAngle(40, wing.localEulerAngles().x, 0.5f);
  EXPECT_TRUE(animator->GetBool("Idle"));
  EXPECT_FALSE(animator->GetBool("Flying"));
  EXPECT_FALSE(fairy->grounded);
  RunUntil(2.7);
  // From 40 degrees the left wing swings back through 60 to -20 within 0.7 s, and the right wing
  // mirrors it at 20.
  ExpectAngle(-20, wing.localEulerAngles().x, 0.5f);
  ExpectAngle(20, fairy->rightWing->transform().localEulerAngles().x, 0.5f);
  RunUntil(4.8);  // the next beat started at 2.8 s
  ExpectAngle(40, wing.localEulerAngles().x, 0.5f);
}

TEST_F(CharactersTest, AnEnemyShootsWithinOneHundredUnitsEveryThreeSecondsAndHidesFiveSecondsAfterItsFirstShot) {
  struct Case {
    // The limit is inclusive: 100 still draws fire, 100.01 does not.
    float distance;
    int shotsBy7s;
  } cases[] = {{100, 3}, {100.01f, 0}};  // shots at 0, 3 and 6 s
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    GameObject* shots = Make("Shots");
    GameObject* target = Make("Target", nullptr, {c.distance, 0, 0});
    GameObject* sprite = Make("Sprite");
    auto* enemy = sprite->AddComponent<FairyTale>();
    enemy->enemy = true;
    enemy->bullet.name = "fireball";
    // The sprite stands at the origin, so this child puts the muzzle at (0, 1, 0), where the first
    // shot is looked for below.
    enemy->instaPos = &Make("Hands", sprite, {0, 1, 0})->transform();
    enemy->firingTarget = &target->transform();
    enemy->bulletParent = shots;
    // Both cases run in one world whose clock goes on, so the times count from the start of the
    // case.
    const double start = Now();
    RunUntil(start + 4.9);
    EXPECT_TRUE(sprite->activeSelf());
    RunUntil(start + 5.1);
    // The hiding is tied to the first shot, so the enemy that is out of range and fires nothing
    // stays visible.
    EXPECT_EQ(sprite->activeSelf(), c.shotsBy7s == 0) << "hidden 5 s after its first shot";
    RunUntil(start + 7);
    // Asserted rather than expected, because front() below needs at least one child.
    ASSERT_EQ(static_cast<int>(shots->children().size()), c.shotsBy7s) << "hidden, it goes on shooting";
    if (c.shotsBy7s) {
      const Transform& shot = shots->children().front()->transform();
      EXPECT_LT(glm::distance(shot.position(), Vec3(0, 1, 0)), 1e-4f);
      EXPECT_LT(AngleBetween(shot.rotation(), Quat(1, 0, 0, 0)), 1e-3f) << "spawned with no rotation";
    }
    // Cleared away so that the next case starts without this one's enemy and shots; the step lets
    // the destruction take effect.
    for (GameObject* o : {shots, target, sprite}) world.Destroy(o);
    world.Step();
  }
}

TEST_F(CharactersTest, ABeeStrikesOnlyABuildingAndLeavesItsEffectWhereTheBuildingStood) {
  auto hive = [&](const char* name, const char* tag, Vec3 at) {
    GameObject* o = Make(name, nullptr, at);
    o->SetTag(tag);
    o->AddComponent<BoxCollider>()->isTrigger = true;
    return o;
  };
  // The rock lies on the straight line from the bee at z 0 to the hive at z 10 and differs from
  // the hive in its tag, which is what the bee must go by.
  Ref<GameObject> rock = hive("Rock", "Untagged", {0, 0, 4});
  Ref<GameObject> building = hive("Hive", "Building", {0, 0, 10});
  Ref<GameObject> b = Make("Bee");
  b->AddComponent<BoxCollider>()->isTrigger = true;
  b->AddComponent<Bee>()->destroyBody.name = "honey_pop";
  RunUntil(0.6);
  EXPECT_TRUE(rock) << "passed through";
  RunUntil(3);
  EXPECT_FALSE(building);
  EXPECT_FALSE(b);
  // The effect is requested as honey_pop, but its instance stands in the scene under the name
  // HoneyPop.
  GameObject* pop = world.Find("HoneyPop");
  ASSERT_NE(pop, nullptr);
  // Without a parent the effect does not depend on the building or the bee, which are both gone by
  // now.
  EXPECT_EQ(pop->parent(), nullptr);
  EXPECT_LT(glm::distance(pop->transform().position(), Vec3(0, 0, 10)), 1e-4f);
}

TEST_F(CharactersTest, ABeeTurnsTowardsItsBuildingAtItsTurnRateAndFliesStraightWithoutOne) {
  // The hive lies 90 degrees off the bee's first heading, far more than one step can turn, so the
  // turn rate is what limits the change: 1 rad/s over 0.02 s gives 0.02 rad.
  GameObject* home = Make("Hive", nullptr, {20, 0, 0});
  home->SetTag("Building");
  auto* bee = Make("Bee")->AddComponent<Bee>();
  world.Step();
  const Vec3 heading = bee->transform().forward();
  EXPECT_NEAR(std::acos(glm::dot(heading, kForward)), bee->turnSpeed * 0.02f, 1e-4f) << "at most 1 rad/s";
  world.Destroy(home);
  RunUntil(1.5);  // the next search finds nothing
  const Vec3 straight = bee->transform().forward();
  Steps(10);
  EXPECT_LT(glm::distance(bee->transform().forward(), straight), 1e-5f);
}

TEST_F(CharactersTest, TheCatcherRemovesObjectsNamedEnemyAndShowsThePreparedOnesInOrder) {
  GameObject* catcher = Make("Catcher");
  // The box reaches 1 unit to either side, so arrivals placed at x 0.5 overlap it at once.
  catcher->AddComponent<BoxCollider2D>()->size = {2, 2};
  auto* catching = catcher->AddComponent<CollisionTwoD>();
  for (int i = 0; i < 2; ++i) {
    GameObject* shown = Make(fmt::format("Flower{}", i));
    shown->SetActive(false);
    // The order of this list is the order in which catches reveal the objects.
    catching->positions.push_back(&shown->transform());
  }
  // Steps the world before returning, so the Ref already tells whether the catcher removed the
  // object.
  auto arrive = [&](const char* name, const char* tag) {
    Ref<GameObject> o = Make(name, nullptr, {0.5f, 0, 0});
    o->SetTag(tag);
    o->AddComponent<BoxCollider2D>();
    Steps(2);
    return o;
  };
  Ref<GameObject> tagged = arrive("Spark", "Enemy");
  EXPECT_TRUE(tagged) << "tested by name, not by tag";
  EXPECT_FALSE(world.Find("/Flower0")->activeSelf());
  Ref<GameObject> first = arrive("Enemy", "Untagged");
  EXPECT_FALSE(first);
  EXPECT_TRUE(world.Find("/Flower0")->activeSelf());
  EXPECT_FALSE(world.Find("/Flower1")->activeSelf());
  arrive("Enemy", "Untagged");
  EXPECT_TRUE(world.Find("/Flower1")->activeSelf());
  // Two objects were prepared, so this third catch has nothing left to reveal.
  Ref<GameObject> extra = arrive("Enemy", "Untagged");
  EXPECT_FALSE(extra) << "a catch beyond the prepared ones still removes it";
}

}  // namespace
}  // namespace cw::test
