// Level 1 as shipped: the scripted tour of the fairy village runs to the level's end by itself.
#include "engine/camera/follow_rig.h"
#include "game/fairy/first_level_animations.h"
#include "missions_fixture.h"

namespace cw::test {
namespace {

// Plays the shipped first level without any input and checks its timetable. The first test steps
// the world frame by frame to the end, records black-outs, camera targets, yaw and text position
// as they change, and compares the records afterwards. The second looks at the scene just before
// and just after the fire sprites appear.
class LevelOneTest : public MissionsTest {};

TEST_F(LevelOneTest, TheTourVisitsSevenViewpointsBlacksOutTwiceAndCompletesAtSeventySevenSeconds) {
  SetLevel(1);
  ASSERT_TRUE(world.LoadSceneNow("GamePlay")) << world.loadError();
  GameObject* level = world.Find("/Levels/Level1");
  auto* script = level->GetComponent<FirstLevelAnimations>();
  ASSERT_NE(script, nullptr);
  ASSERT_EQ(script->camTransferm.size(), 7u);
  auto* rig = script->freeRegCam->GetComponent<FollowRig>();
  ASSERT_NE(rig, nullptr);
  EXPECT_FALSE(world.Find("/FreeRegCam")->activeSelf()) << "the shared rig stays off in level 1";
  GameObject* blackOut = world.Find("/Canvas/FadinOutScreen");
  Transform& text = script->text->transform();

  std::vector<double> blackOuts, targets;
  std::vector<const Transform*> followed;
  bool wasBlack = false;
  const Transform* lastTarget = nullptr;
  // The yaw limits start reversed, so the first sample replaces both; a textAtStart of 0 means not
  // yet taken.
  float tourYawMin = 360, tourYawMax = -360, textAtStart = 0, textAtMid = 0;
  // The limit of 80 s ends the loop even if the level does not complete, and the assertion after
  // it then fails.
  while (Now() < 80 && !LoggedAt("Level Complete")) {
    world.Step();
    // Records the change from hidden to shown, so a black-out lasting many frames counts once.
    if (blackOut->activeSelf() && !wasBlack) blackOuts.push_back(Now());
    wasBlack = blackOut->activeSelf();
    // Notes a target when it changes. As lastTarget also takes on null, a target that is dropped
    // and set again counts anew.
    if (rig->target && rig->target != lastTarget) {
      targets.push_back(Now());
      followed.push_back(rig->target.get());
    }
    lastTarget = rig->target.get();
    // Stops at 58 s, because the final view turns the rig to -90 and would spoil the range of the
    // tour.
    if (Now() < 58) {
      tourYawMin = std::min(tourYawMin, rig->yaw);
      tourYawMax = std::max(tourYawMax, rig->yaw);
    }
    if (script->startScreen->activeSelf() && textAtStart == 0) textAtStart = text.localPosition().y;
    // Half way between the start of the final view at 58 s and the end at 77 s. The window is
    // narrower than a 0.02 s step, so a single frame falls into it.
    if (std::abs(Now() - 67.5) < 0.005) textAtMid = text.localPosition().y;
  }

  ASSERT_TRUE(LoggedAt("Level Complete"));
  EXPECT_NEAR(*LoggedAt("Level Complete"), 77, 0.03);
  // Completing level 1 unlocks level 2.
  EXPECT_EQ(Preferences::Of(world).levelUnlock, 2);
  EXPECT_FALSE(script->startScreen->activeSelf());

  ASSERT_EQ(blackOuts.size(), 2u);
  EXPECT_NEAR(blackOuts[0], 44, 0.03) << "at viewpoint 6";
  EXPECT_NEAR(blackOuts[1], 58, 0.03) << "when the final view begins";

  // Followed: viewpoints 0..5 from 2 + 7k s, never viewpoint 6, then the final view.
  ASSERT_EQ(followed.size(), 7u);
  // Viewpoint 0 is followed from 2 s and viewpoint 5 from 37 s. Viewpoint 6 would be due at 44 s,
  // but that is when the first black-out comes.
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(followed[k], script->camTransferm[k].get()) << k;
    EXPECT_NEAR(targets[k], 2 + 7 * k, 0.03) << k;
  }
  EXPECT_EQ(followed[6], script->finalTransforem.get());
  EXPECT_NEAR(targets[6], 58, 0.03);

  // Equal lowest and highest values mean that the yaw did not move at all during the tour.
  EXPECT_EQ(tourYawMin, 180);
  EXPECT_EQ(tourYawMax, 180);
  EXPECT_EQ(rig->yaw, -90);
  EXPECT_EQ(rig->closestDistance, FirstLevelAnimations::kEnemyClosestDistance);

  // The story text scrolls at a constant speed and ends at exactly 2100.
  EXPECT_EQ(text.localPosition().y, 2100);
  EXPECT_GT(textAtStart, 2100 + 500) << "it starts well below its end";
  EXPECT_NEAR(textAtMid, (textAtStart + 2100) / 2, 2) << "halfway at half time (within a frame): linear";
}

TEST_F(LevelOneTest, TheFireSpritesComeAtViewpointSixAndShootAtIt) {
  SetLevel(1);
  ASSERT_TRUE(world.LoadSceneNow("GamePlay")) << world.loadError();
  auto* script = world.Find("/Levels/Level1")->GetComponent<FirstLevelAnimations>();
  // The change falls at about 45.5 s, 1.5 s after the black-out at viewpoint 6, and is bracketed
  // from both sides.
  RunUntil(45.4);
  EXPECT_FALSE(script->fires->activeSelf());
  EXPECT_TRUE(script->deactiveObjects->activeSelf());
  RunUntil(45.6);
  for (const Ref<GameObject>& shown : {script->fires, script->runnigFaiies, script->loughing})
    EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(script->deactiveObjects->activeSelf());
  RunUntil(46);
  EXPECT_FALSE(world.Find("/Levels/Level1/Village/Shots")->children().empty()) << "the sprites shoot at once";
}

}  // namespace
}  // namespace cw::test
