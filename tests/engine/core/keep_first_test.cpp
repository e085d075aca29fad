#include "engine/core/keep_first.h"

#include <gtest/gtest.h>

#include "probe.h"

namespace cw {
namespace {

// Two kinds kept apart: each keeps its own first copy.
template <int Kind>
class Kept : public Component {
 public:
  bool kept = false;
  void Awake() override { kept = KeepFirst(*this); }
};

class KeepFirstTest : public ::testing::Test {
 protected:
  void SetUp() override { test::RegisterProbe(); }
  World world{test::FixtureOptions()};

  // A new object named `name` carrying a Kept<Kind>, under `parent` when given; whether it was kept.
  template <int Kind>
  bool Add(const char* name, GameObject* parent = nullptr) {
    return world.CreateObject(name, parent)->AddComponent<Kept<Kind>>()->kept;
  }
};

TEST_F(KeepFirstTest, TheFirstSurvivesSceneLoadsAndLaterCopiesGo) {
  ASSERT_TRUE(world.LoadSceneNow("village"));
  EXPECT_TRUE(Add<1>("First"));
  EXPECT_TRUE(Add<2>("OtherKind"));  // a copy of another kind is no copy
  EXPECT_FALSE(Add<1>("SameScene"));
  ASSERT_TRUE(world.LoadSceneNow("meadow"));
  EXPECT_FALSE(Add<1>("NextScene"));
  EXPECT_FALSE(Add<1>("UnderTheSurvivor", world.Find("First")));
  world.Step();
  for (const char* gone : {"SameScene", "NextScene", "UnderTheSurvivor"}) EXPECT_EQ(world.Find(gone), nullptr) << gone;
  for (const char* kept : {"First", "OtherKind"}) {
    ASSERT_NE(world.Find(kept), nullptr) << kept;
    EXPECT_TRUE(world.Find(kept)->persistent()) << kept;
  }

  // Once the survivor is gone, the next copy is the first again.
  world.Destroy(world.Find("First"));
  world.Step();
  EXPECT_TRUE(Add<1>("Successor"));
  EXPECT_TRUE(world.Find("Successor")->persistent());
}

}  // namespace
}  // namespace cw
