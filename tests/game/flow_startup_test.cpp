// Start-up, the loading scene, and the objects that survive scene loads.
#include "engine/platform/device.h"
#include "engine/ui/image.h"
#include "game/flow/dont_destroy_on_load.h"
#include "game/flow/stay_awake.h"
#include "tests/game/flow_fixture.h"

namespace cw::test {
namespace {

class StartUpTest : public FlowTest {
 protected:
  Device& device() { return *Device::Of(world()); }
  // Runs until `scene` is the active scene; the game seconds that took, or -1.
  double SecondsUntil(const std::string& scene, double limit) {
    const double start = world().time().time();
    if (!RunUntil([&] { return world().activeScene() == scene; }, limit)) return -1;
    return world().time().time() - start;
  }
};

TEST_F(StartUpTest, StartSceneShowsTheBusyIndicatorThenTheMenuAfterThreeSeconds) {
  Open("Start");
  EXPECT_TRUE(device().busyIndicatorShown());
  EXPECT_TRUE(device().keepAwake());  // from the first keep-awake object on
  EXPECT_TRUE(log.Contains("Dont destroy : Persistent"));
  EXPECT_NEAR(SecondsUntil("MainMenu", 4), 3, 0.05);
  world().Step();  // the menu's copies remove themselves
  // What survives the load.
  EXPECT_TRUE(Obj("/VarnoSdk")->persistent());
  EXPECT_TRUE(Obj("/KeepAwake")->persistent());
  EXPECT_TRUE(Obj("/Persistent")->persistent());
  EXPECT_EQ(VarnoSdk::Instance(world())->gameObject().name(), "VarnoSdk");
  EXPECT_FALSE(VarnoSdk::Instance(world())->bundleIdentifier.empty());
}

TEST_F(StartUpTest, LaterScenesBringCopiesThatRemoveThemselves) {
  Open("Start");
  VarnoSdk* first = VarnoSdk::Instance(world());
  ASSERT_NE(first, nullptr);
  ASSERT_GT(SecondsUntil("MainMenu", 4), 0);
  for (int visit = 0; visit < 2; ++visit) {
    Open("MainMenu");
    world().Step();
    EXPECT_EQ(world().FindObjectsOfType<VarnoSdk>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<StayAwake>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<DontDestroyOnLoad>().size(), 1u);
    EXPECT_EQ(VarnoSdk::Instance(world()), first);
    EXPECT_TRUE(first->initialized);
  }
  EXPECT_EQ(log.Count("Dont destroy : Persistent"), 4);  // the start scene's, then each copy's
}

TEST_F(StartUpTest, InstanceFindsAModuleNotYetRegistered) {
  GameObject* o = world().CreateObject("Module");
  o->SetActive(false);
  o->AddComponent<VarnoSdk>();  // not yet awake, so not registered
  EXPECT_EQ(VarnoSdk::Instance(world()), nullptr);
  o->SetActive(true);
  EXPECT_EQ(VarnoSdk::Instance(world()), o->GetComponent<VarnoSdk>());
  EXPECT_TRUE(o->persistent());
}

TEST_F(StartUpTest, LoadingSceneFillsTheBarThenHandsOverToTheGameplayScene) {
  Store(2, 2);
  Open("Start");
  world().time().SetTimeScale(0);  // as if left from a paused level
  Open("LoadingScene");
  EXPECT_EQ(world().time().timeScale(), 1);
  Image* fill = Get<Image>("/Canvas/Bar/Fill");
  ASSERT_NE(fill, nullptr);
  ClearAdCalls();

  // A fast load: the first poll already sees 0.9, so the bar fills to full in 4 s.
  float fillAtHandOver = 0;
  const double start = world().time().time();
  ASSERT_TRUE(RunUntil(
      [&] {
        if (world().activeScene() != "LoadingScene") return true;
        fillAtHandOver = fill->fillAmount;
        return false;
      },
      10));
  EXPECT_NEAR(world().time().time() - start, 4.0, 0.1);
  EXPECT_NEAR(fillAtHandOver, 1, 1e-3);  // the frame before the last fill step
  EXPECT_EQ(AdCalls().front(), "HideBanner");
  world().Step();
  EXPECT_TRUE(Active("/Levels/Level2"));
}

}  // namespace
}  // namespace cw::test
