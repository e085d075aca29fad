/*
 * Pins down when the engine calls a component and when objects come and go. Probe components write
 * their calls into one shared list, and the tests step the world frame by frame and compare that
 * list with the expected order. Creation and activation take effect at once, Start waits for the
 * next step, and destruction waits for the end of the frame.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace cw {
namespace {
using test::Calls;
using test::Probe;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterProbe();
    // The list outlives a test, so calls left by the test before are dropped.
    Calls().clear();
  }
  World world{test::FixtureOptions()};
};

// Awake and OnEnable run inside AddComponent, before it returns. Start and the first Update share
// the next step, hence updates is 1 after it.
TEST_F(Lifecycle, OrderOfCallsAndOptInUpdates) {
  GameObject* o = world.CreateObject("o");
  Probe* p = o->AddComponent<Probe>();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  world.Step();
  EXPECT_EQ(Calls().back(), "p.Start");
  EXPECT_EQ(p->updates, 1);
  world.Step();
  EXPECT_EQ(p->updates, 2);
  // Updates are counted in a field and not written to the list, so a second step leaves it at
  // three entries.
  EXPECT_EQ(Calls().size(), 3u);  // Start runs once

  p->SetEnabled(false);
  world.Step();
  EXPECT_EQ(p->updates, 2);
  EXPECT_EQ(Calls().back(), "p.OnDisable");
  p->SetEnabled(true);
  world.Step();
  EXPECT_EQ(p->updates, 3);
  EXPECT_EQ(Calls().back(), "p.OnEnable");
}

// Plain ints will do, since a list is kept per type and holds pointers. The order goes a, b, c,
// then b, c, a once a is tracked again, then c, a without b.
TEST_F(Lifecycle, TrackedListsKeepTheOrderOfEnabling) {
  int a = 0, b = 0, c = 0;
  for (int* x : {&a, &b, &c}) world.Track(x);
  world.Untrack(&a);
  world.Track(&a);  // enabled again before anyone looked: it goes to the back
  world.Untrack(&b);
  EXPECT_EQ(world.Tracked<int>(), (std::vector<int*>{&c, &a}));
  world.Untrack(&c);
  world.Untrack(&c);
  world.Untrack(&b);  // untracking twice, or what is gone, is harmless
  EXPECT_EQ(world.Tracked<int>(), (std::vector<int*>{&a}));
}

// A component added under an inactive parent gets no call at all. Activating the parent makes up
// for Awake and OnEnable at once; later switches repeat OnDisable and OnEnable but not Awake or
// Start.
TEST_F(Lifecycle, InactiveObjectSetsUpOnlyWhenFirstActivated) {
  GameObject* parent = world.CreateObject("parent");
  parent->SetActive(false);
  GameObject* child = world.CreateObject("child", parent);
  Probe* p = child->AddComponent<Probe>();
  world.Step();
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(p->updates, 0);

  parent->SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  world.Step();
  EXPECT_EQ(Calls().back(), "p.Start");
  EXPECT_EQ(p->updates, 1);

  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.OnDisable", "p.OnEnable"}));
}

TEST_F(Lifecycle, SceneAwakesEveryObjectBeforeAnyStart) {
  ASSERT_TRUE(world.LoadSceneNow("lifecycle"));
  world.Step();
  const auto& c = Calls();
  const auto firstStart = std::find_if(c.begin(), c.end(), [](auto& s) { return s.ends_with(".Start"); });
  // base() of the reverse iterator points one past the last Awake, so its index may at most equal
  // that of the first Start.
  const auto lastAwake = std::find_if(c.rbegin(), c.rend(), [](auto& s) { return s.ends_with(".Awake"); }).base();
  // With no Awake in the list the comparison below would hold for nothing, so the number is
  // checked too.
  EXPECT_EQ(std::count_if(c.begin(), c.end(), [](auto& s) { return s.ends_with(".Awake"); }), 2);
  EXPECT_LE(lastAwake - c.begin(), firstStart - c.begin());
  // The inactive third object has not been set up at all.
  EXPECT_EQ(std::count(c.begin(), c.end(), "c.Awake"), 0);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  // Refs are used in place of raw pointers because they can still be tested once the object is
  // gone.
  Ref<GameObject> o = world.CreateObject("o");
  Ref<GameObject> child = world.CreateObject("child", o.get());
  child->AddComponent<Probe>()->label = "child";
  world.Step();
  world.Destroy(o.get());
  // Game code that runs later in the same frame can still find and use the object.
  EXPECT_EQ(world.Find("o"), o);  // still there until the frame ends
  EXPECT_FALSE(o->IsDestroyed());
  world.Step();
  EXPECT_FALSE(o) << "a destroyed object reads as gone";
  EXPECT_FALSE(child);
  EXPECT_EQ(world.Find("o"), nullptr);
  EXPECT_EQ(world.Find("child"), nullptr);
  EXPECT_EQ(Calls().back(), "child.OnDestroy");
  EXPECT_EQ(*(Calls().end() - 2), "child.OnDisable");
}

// Destroys another object when it is destroyed itself, as a spawner taking its spawn along does.
class TakesAlong : public Component {
 public:
  Ref<GameObject> other;
  // This asks for a destruction while the world is busy destroying, so the list of objects to
  // remove grows as it is worked through.
  void OnDestroy() override { world().Destroy(other.get()); }
};

TEST_F(Lifecycle, DestroyingManyInOneFrameKeepsTheOrderAndTheLists) {
  auto make = [&](const std::string& name, GameObject* parent) {
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<Probe>()->label = name;
    return o;
  };
  GameObject* shelf = world.CreateObject("shelf");
  std::vector<Ref<GameObject>> c, r;
  for (int i = 0; i < 6; ++i) c.push_back(make("c" + std::to_string(i), shelf));
  // g hangs below c1 and is not destroyed by name: it has to go with its parent.
  make("g", c[1].get());
  for (int i = 0; i < 4; ++i) r.push_back(make("r" + std::to_string(i), nullptr));
  r[2]->AddComponent<TakesAlong>()->other = c[5].get();
  world.Step();
  Calls().clear();

  // c3 is given twice but must be torn down once. c5 is not given here; r2 takes it along.
  for (auto* o : {&c[1], &c[3], &c[4], &r[0], &r[2], &c[3]}) world.Destroy(o->get());
  world.Step();
  // Within a tree OnDisable runs from the parent down, then OnDestroy from the child up, as with
  // c1 and g. The trees follow the order of the Destroy calls, and c5, asked for during r2's
  // OnDestroy, comes last but still in this frame.
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"c1.OnDisable", "g.OnDisable", "g.OnDestroy", "c1.OnDestroy", "c3.OnDisable",
                                      "c3.OnDestroy", "c4.OnDisable", "c4.OnDestroy", "r0.OnDisable", "r0.OnDestroy",
                                      "r2.OnDisable", "r2.OnDestroy", "c5.OnDisable", "c5.OnDestroy"}));
  EXPECT_EQ(shelf->children(), (std::vector<GameObject*>{c[0].get(), c[2].get()}));
  EXPECT_EQ(world.sceneRoots(), (std::vector<GameObject*>{shelf, r[1].get(), r[3].get()}));
  for (auto* gone : {&c[1], &c[3], &c[4], &c[5], &r[0], &r[2]}) EXPECT_FALSE(*gone);
  EXPECT_EQ(c[2]->transform().parent(), &shelf->transform());
  // Of 12 objects seven are gone; shelf, c0, c2, r1 and r3 remain.
  EXPECT_EQ(world.objectCount(), 5u);

  // Thousands of roots and of siblings at once.
  std::vector<Ref<GameObject>> many;
  // Odd numbers go under the shelf, even ones become roots.
  for (int i = 0; i < 20000; ++i) many.push_back(make("m", i % 2 ? shelf : nullptr));
  world.Step();
  // Of each four in a row the first two go, one root and one sibling, so those with i % 4 of 2 or
  // 3 survive: 10000 of 20000.
  for (size_t i = 0; i < many.size(); i += 4) {
    world.Destroy(many[i].get());
    world.Destroy(many[i + 1].get());
  }
  world.Step();
  std::vector<GameObject*> children{c[0].get(), c[2].get()}, roots{shelf, r[1].get(), r[3].get()};
  for (size_t i = 0; i < many.size(); ++i) {
    ASSERT_EQ(static_cast<bool>(many[i]), i % 4 >= 2) << i;
    // The expected lists are built in the order of creation, after the survivors of the first
    // part.
    if (many[i]) (i % 2 ? children : roots).push_back(many[i].get());
  }
  EXPECT_EQ(shelf->children(), children) << "siblings keep their order";
  EXPECT_EQ(world.sceneRoots(), roots) << "roots keep their order";
}

TEST_F(Lifecycle, LookUpsSeeActiveObjectsOnly) {
  GameObject* a = world.CreateObject("a");
  a->SetTag("Seed");
  a->AddComponent<Probe>()->label = "a";
  GameObject* b = world.CreateObject("b");
  b->SetTag("Seed");
  b->AddComponent<Probe>()->label = "b";
  GameObject* hidden = world.CreateObject("hidden");
  hidden->SetTag("Seed");
  hidden->SetActive(false);

  EXPECT_EQ(world.FindGameObjectsWithTag("Seed").size(), 2u);
  // With several matches the one created first is returned.
  EXPECT_EQ(world.FindWithTag("Seed"), a);
  EXPECT_EQ(world.Find("hidden"), nullptr);
  EXPECT_EQ(world.Find("/hidden"), hidden);  // a path reaches inactive objects
  EXPECT_EQ(world.FindObjectOfType<Probe>()->label, "a");
  // A search by type skips an object as soon as it is inactive, without a step in between.
  a->SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Probe>()->label, "b");
  EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(Lifecycle, SendMessageCallsEveryComponentThatAnswers) {
  GameObject* o = world.CreateObject("o");
  Probe* p1 = o->AddComponent<Probe>();
  Probe* p2 = o->AddComponent<Probe>();
  o->SendMessage("Tick");
  // A message that no component answers is ignored.
  o->SendMessage("NoSuchOperation");
  EXPECT_EQ(p1->counter, 1);
  EXPECT_EQ(p2->counter, 1);
  // CallOp reaches the one component it is given: p1 goes from 1 to 6.
  EXPECT_TRUE(Registry::CallOp(*p1, "Add", OpArg{5}));
  EXPECT_EQ(p1->counter, 6);
}

TEST_F(Lifecycle, SendMessageByNameCarriesItsArgument) {
  GameObject* o = world.CreateObject("Game Manager");
  Probe* p = o->AddComponent<Probe>();
  EXPECT_TRUE(Registry::SendMessage(world, "Game Manager", "Add", OpArg{4}));
  EXPECT_EQ(p->counter, 4);
  // No such object, or an argument of the wrong kind: nothing happens and nothing breaks.
  EXPECT_FALSE(Registry::SendMessage(world, "game manager", "Add", OpArg{1}));
  // The result tells that the object was found, not that the operation ran: the text does not fit
  // Add, and the counter stays at 4.
  EXPECT_TRUE(Registry::SendMessage(world, "Game Manager", "Add", OpArg{std::string("x")}));
  EXPECT_EQ(p->counter, 4);
}

}  // namespace
}  // namespace cw
