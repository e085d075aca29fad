// Full-screen ads (the test ad card, the maker's promo) hold the game only while they are up: the
// game's own pause, changed under an ad by the back key or by leaving the app, is what is left when
// the ad's cross is tapped.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "tests/game/ads_fixture.h"
#include "tests/helpers/http_server.h"
#include "tests/helpers/pictures.h"

namespace cw::test {
namespace {

using Response = HttpServer::Response;

struct Ad {
  const char* name;
  AdNetwork network;
  const char* cross;
};

const Ad kAds[] = {
    {"test ad", AdNetwork::ADMOBINTERSTITIAL, "/TestAds/TestAdCard/Card/btnCloseTestAd"},
    {"maker's promo", AdNetwork::VARNOINTERSTITIAL, "btnClosePromo"},
};

constexpr int kLevelStart = 1, kPauseMoment = 2;  // the module's ad sequences

class AdHoldTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    server.Route(
        "/feed.xml",
        Response::Ok("<games><count id=\"1\"/><game id=\"1\"><promoText>Game 1</promoText><thumbURL>" +
                     server.Url("/p1.png") + "</thumbURL><Link>https://store.example/game1</Link></game></games>"));
    server.Route("/p1.png", Response::Ok(EncodePicture(8, 8), "image/png"));
    GameSettings::Of(world()).promoFeed = server.Url("/feed.xml");
  }

  // The menu first, where the module starts and gets its ads ready; then `ad` is the one ad of the
  // ad moment `sequence`, every time.
  void Prepare(const Ad& ad, int sequence) {
    Open("MainMenu");
    Settle();  // the promo's feed and picture
    Run(1);    // the test ad units
    AdSequence& s = VarnoSdk::Instance(world())->adSequences[sequence];
    s.adSequence = {ad.network};
    s.skipFirst = false;
  }
  void PlayLevel2() {
    Store(2, 2);
    Open("GamePlay");
    Tap("/Canvas/MissionPanel/Card/btnClose");
    ASSERT_TRUE(RunUntil([&] { return !Active(kBriefing); }, 2));
  }
  bool AdUp() {
    CrossPromo* promo = VarnoSdk::Instance(world())->crossPromo.get();
    return ads().fullScreenOpen() || (promo && promo->thisCanv && promo->thisCanv->enabled());
  }
  // The ad, opened by the last input, is on screen.
  void WaitForAd() {
    ASSERT_TRUE(RunUntil([&] { return AdUp(); }, 1));
  }

  HttpServer server;
};

TEST_F(AdHoldTest, ClosingAnAdOverThePauseCardLeavesTheGamePaused) {
  for (const Ad& ad : kAds) {
    SCOPED_TRACE(ad.name);
    Restart();
    Prepare(ad, kPauseMoment);
    PlayLevel2();
    Tap("/Overlay/btnPause");
    WaitForAd();
    Tap(ad.cross);
    EXPECT_FALSE(AdUp());
    EXPECT_TRUE(Active(kPause));
    EXPECT_FALSE(TimeRuns());
    Tap("/Overlay/pnPause/btnResume");
    EXPECT_TRUE(TimeRuns());
  }
}

TEST_F(AdHoldTest, BackUnderAnAdOnThePauseCardResumesAndTheLevelRunsOnceTheAdCloses) {
  for (const Ad& ad : kAds) {
    SCOPED_TRACE(ad.name);
    Restart();
    Prepare(ad, kPauseMoment);
    PlayLevel2();
    Tap("/Overlay/btnPause");
    WaitForAd();
    PushKey(SDLK_ESCAPE);
    EXPECT_FALSE(Active(kPause));
    EXPECT_TRUE(Active(kGamePlay));
    EXPECT_FALSE(TimeRuns());  // the ad still holds it
    Tap(ad.cross);
    EXPECT_TRUE(TimeRuns());
  }
}

TEST_F(AdHoldTest, LeavingTheAppUnderALevelStartAdPausesUnderItAndTheLevelWaitsOnceTheAdCloses) {
  const std::pair<const char*, std::function<void()>> leaves[] = {
      {"background", [this] { PushApp(SDL_APP_WILLENTERBACKGROUND); }},
      {"focus lost", [this] { PushWindow(SDL_WINDOWEVENT_FOCUS_LOST); }},
  };
  for (const Ad& ad : kAds)
    for (const auto& [how, leave] : leaves) {
      SCOPED_TRACE(std::string(ad.name) + ", " + how);
      Restart();
      Prepare(ad, kLevelStart);
      Store(10, 10);  // the finale: no briefing, it runs by itself
      Open("GamePlay");
      WaitForAd();
      leave();
      EXPECT_TRUE(Active(kPause));
      Tap(ad.cross);
      EXPECT_TRUE(Active(kPause));
      EXPECT_FALSE(TimeRuns());
      Tap("/Overlay/pnPause/btnResume");
      EXPECT_TRUE(TimeRuns());
    }
}

}  // namespace
}  // namespace cw::test
