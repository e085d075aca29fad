// The structure placement: staggered linear flights to scale 0.8, then the big pillars (level 2)
// or the level's completion.
#include "engine/core/log.h"
#include "game/flow/game_manager.h"
#include "game/missions/placing_objects.h"
#include "missions_fixture.h"

namespace cw::test {
namespace {

class PlacingTest : public MissionsTest {
 protected:
  // `parts` parts under a pile object, each with a target 10 units further along x, turned 90;
  // with `pillars`, the big pillars raised afterwards as in level 2.
  void Build(int parts, int pillars = 0) {
    Make("GameManager")->AddComponent<GameManager>();
    GameObject* pile = Make("Pile", nullptr, {0, 0, 5});
    pile->transform().SetEulerAngles({0, 30, 0});
    placing = Make("Placing")->AddComponent<PlacingObjects>();
    placing->raiseBigPillars = pillars > 0;
    for (int i = 0; i < parts; ++i) {
      GameObject* part = Make("Part" + std::to_string(i), pile, {float(i), 0, 0});
      GameObject* target = Make("Target" + std::to_string(i), nullptr, {10.0f + i, 4, 0});
      target->transform().SetEulerAngles({0, 90, 0});
      placing->placingObjects.push_back(part);
      placing->placingObjectsPositions.push_back(&target->transform());
    }
    for (int i = 0; i < pillars; ++i) {
      GameObject* pillar = Make("Pillar" + std::to_string(i), nullptr, {-10.0f * (i + 1), 0, 0});
      pillar->transform().SetLocalScale(Vec3(0.2f));
      pillar->SetActive(false);
      placing->biggPillars.push_back(pillar);
    }
  }

  Transform& Part(int i) { return placing->placingObjects[i]->transform(); }
  Transform& Target(int i) { return *placing->placingObjectsPositions[i]; }

  PlacingObjects* placing = nullptr;
};

TEST_F(PlacingTest, LevelThreePartsStartStaggeredAndLevelCompletesTwoSecondsLater) {
  Build(4);
  Steps(1);
  std::vector<Vec3> starts;
  for (int i = 0; i < 4; ++i) starts.push_back(Part(i).position());
  const double t0 = Now();
  placing->PlacingNow();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Part(i).parent(), nullptr) << "detached";
    EXPECT_NEAR(glm::distance(Part(i).position(), starts[i]), 0, 1e-4f) << "kept its world position";
  }
  EXPECT_FLOAT_EQ(placing->delay, 0.5f + 4 * 0.2f);  // grows with every part, never reset

  // Frame by frame: when each part first moves, and where it is halfway through its flight.
  std::vector<double> moved(4, -1);
  std::vector<Vec3> halfway(4);
  std::vector<float> halfScale(4);
  while (Now() < t0 + 3) {
    Steps(1);
    for (int i = 0; i < 4; ++i) {
      if (moved[i] < 0 && glm::distance(Part(i).position(), starts[i]) > 1e-4f) moved[i] = Now();
      if (std::abs(Now() - (t0 + 0.5 + 0.2 * i + 0.5)) < 0.005) {
        halfway[i] = Part(i).position();
        halfScale[i] = Part(i).localScale().x;
      }
    }
  }
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(moved[i] - t0, 0.5 + 0.2 * i, 0.021);
    // Linear: halfway in time is halfway in place and in scale.
    EXPECT_NEAR(glm::distance(halfway[i], glm::mix(starts[i], Target(i).position(), 0.5f)), 0, 1e-3f);
    EXPECT_NEAR(halfScale[i], 0.9f, 1e-4f);
  }
  RunUntil(t0 + 3);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(glm::distance(Part(i).position(), Target(i).position()), 0, 1e-3f);
    EXPECT_LT(AngleBetween(Part(i).rotation(), Target(i).rotation()), 0.01f);
    EXPECT_EQ(Part(i).localScale(), Vec3(0.8f));
  }
  ASSERT_TRUE(LoggedAt("Level Complete"));
  EXPECT_NEAR(*LoggedAt("Level Complete") - t0, 2, 0.021);
}

TEST_F(PlacingTest, LevelTwoRaisesTheBigPillarsThenCompletesOnce) {
  Build(3, 2);
  Steps(1);
  const double t0 = Now();
  placing->PlacingNow();
  RunUntil(t0 + 1.98);
  EXPECT_FALSE(placing->biggPillars[0]->activeSelf());
  RunUntil(t0 + 2.02);
  for (auto& pillar : placing->biggPillars) EXPECT_TRUE(pillar->activeSelf());
  RunUntil(t0 + 3.02);
  for (auto& pillar : placing->biggPillars) EXPECT_EQ(pillar->transform().localScale(), Vec3(1));
  EXPECT_FALSE(LoggedAt("Level Complete"));
  RunUntil(t0 + 8);
  ASSERT_TRUE(LoggedAt("Level Complete"));
  EXPECT_NEAR(*LoggedAt("Level Complete") - t0, 2 + 1 + 3, 0.041);
  EXPECT_EQ(LogCount("Level Complete"), 1);  // each pillar asks; the first one counts
}

TEST_F(PlacingTest, NoPartsScheduleNothing) {
  Build(0);
  Steps(1);
  placing->PlacingNow();
  RunUntil(Now() + 10);
  EXPECT_FALSE(LoggedAt("Level Complete"));
}

}  // namespace
}  // namespace cw::test
