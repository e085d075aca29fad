/*
 * Checks that a Ref to an object or component reads as empty once its target is gone, even when
 * the target's slot has been given to something new. The tests create and destroy objects in a
 * World and call Step, since destruction takes effect only at the end of the frame. They also
 * cover references across a scene load and between worlds that follow each other.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace cw {
namespace {
using test::Probe;

class ObjectRefs : public ::testing::Test {
 protected:
  void SetUp() override { test::RegisterProbe(); }
  World world{test::FixtureOptions()};
};

TEST_F(ObjectRefs, SpawningAndDestroyingKeepsMemoryFlat) {
  constexpr int kFrames = 1000, kPerFrame = 100;  // 100,000 objects in all
  std::vector<GameObject*> spawned;
  uint32_t highestSlot = 0;
  for (int f = 0; f < kFrames; ++f) {
    // Destroying a shot takes its trail child along; the count below holds only if both are freed.
    for (GameObject* o : spawned) world.Destroy(o);
    spawned.clear();
    for (int i = 0; i < kPerFrame; ++i) {
      GameObject* o = world.CreateObject("shot");
      world.CreateObject("trail", o)->AddComponent<Probe>();
      highestSlot = std::max(highestSlot, o->id().index);
      spawned.push_back(o);
    }
    world.Step();
    // Each spawn makes two objects, a shot and its trail, so 200 remain once the previous frame's
    // objects are freed.
    ASSERT_LE(world.objectCount(), 2u * kPerFrame) << "destroyed objects are freed at the end of the frame";
  }
  // Before each Step the old and the new objects exist together, 400 in all, so reused slots stay
  // below index 400.
  EXPECT_LT(highestSlot, 4u * kPerFrame) << "freed slots are used again";
}

TEST_F(ObjectRefs, StaleReferencesReadAsGone) {
  GameObject* target = world.CreateObject("target");
  Ref<GameObject> object = target;
  Ref<Transform> transform = &target->transform();
  Ref<Probe> probe = target->AddComponent<Probe>();
  GameObject* holder = world.CreateObject("holder");
  holder->AddComponent<Probe>()->other = target;
  world.Step();
  ASSERT_TRUE(object && transform && probe);
  EXPECT_EQ(object->name(), "target");

  world.Destroy(target);
  EXPECT_TRUE(object) << "destroying waits for the end of the frame";
  world.Step();  // the object's memory is freed here
  EXPECT_FALSE(object);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_FALSE(transform);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(holder->GetComponent<Probe>()->other);

  // A new object in the freed slot is not the old one.
  GameObject* next = world.CreateObject("next");
  // The slot index is the same, so the index alone cannot tell the old object from the new one.
  EXPECT_EQ(next->id().index, object.id().index);
  EXPECT_FALSE(object);
  EXPECT_TRUE(Ref<GameObject>(next));
}

TEST_F(ObjectRefs, ADestroyedComponentReadsAsGoneOnALiveObject) {
  GameObject* o = world.CreateObject("o");
  Ref<Probe> probe = o->AddComponent<Probe>();
  world.Destroy(probe.get());
  world.Step();
  EXPECT_FALSE(probe);
  EXPECT_TRUE(Ref<GameObject>(o));
}

TEST_F(ObjectRefs, ASurvivorsReferencesIntoTheOldSceneReadAsGone) {
  ASSERT_TRUE(world.LoadSceneNow("village"));
  Probe* square = world.Find("/Square")->GetComponent<Probe>();
  ASSERT_TRUE(square->other && square->anchor && square->peer);
  GameObject* keeper = world.Find("/Keeper");
  world.DontDestroyOnLoad(keeper);
  keeper->GetComponent<Probe>()->other = world.Find("/Square");
  // One entry goes with the old scene and one is the survivor itself, so the list must lose only
  // the first.
  keeper->GetComponent<Probe>()->items = {world.Find("/BlueCart"), keeper};
  ASSERT_TRUE(world.LoadScene("meadow"));
  world.Step();
  const Probe* survivor = keeper->GetComponent<Probe>();
  EXPECT_FALSE(survivor->other);
  EXPECT_FALSE(survivor->items[0]);
  EXPECT_EQ(survivor->items[1], keeper);
}

TEST_F(ObjectRefs, AReferenceResolvesInItsOwnWorld) {
  Ref<GameObject> outer = world.CreateObject("outer");
  // Declared outside the block so that it outlives the inner world.
  Ref<GameObject> gone;
  {
    World inner{test::FixtureOptions()};
    Ref<GameObject> innerRef = inner.CreateObject("inner");
    EXPECT_EQ(outer->name(), "outer") << "a later world does not hide an earlier world's objects";
    EXPECT_EQ(innerRef->name(), "inner");
    gone = innerRef.get();
  }
  World next{test::FixtureOptions()};  // takes the freed world number
  GameObject* sameSlot = next.CreateObject("next");
  // World number and slot must both match the old reference, or the check that it is empty would
  // prove nothing about reuse.
  ASSERT_EQ(sameSlot->id().world, gone.id().world);
  ASSERT_EQ(sameSlot->id().index, gone.id().index);
  EXPECT_FALSE(gone) << "a reference into a world that is gone reads as empty";
  EXPECT_TRUE(outer);
}

}  // namespace
}  // namespace cw
