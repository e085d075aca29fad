#include <gtest/gtest.h>

#include "engine/adservices/applovin.h"
#include "engine/adservices/mobile_ads.h"
#include "engine/adservices/video_ads.h"
#include "engine/platform/device.h"
#include "tests/game/ads_fixture.h"

namespace cw::test {
namespace {

using N = AdNetwork;
using Lines = std::vector<std::string>;

// EMPTY as a fall-back means that none is set, whereas EMPTY inside the list is an entry that
// plays without showing anything.
AdSequence Seq(std::vector<N> list, N failOver = N::EMPTY, N failOver2 = N::EMPTY, bool skipFirst = false) {
  AdSequence s;
  s.adSequence = std::move(list);
  s.failOver = failOver;
  s.failOver2 = failOver2;
  s.skipFirst = skipFirst;
  return s;
}

// Receives the rewarded video's outcome, as the gameplay scene's "Game Manager" would.
class RewardProbe : public Component {
 public:
  // Messages in order of arrival; an empty list means that neither was sent, as is expected of a
  // skipped video.
  std::vector<std::string> got;
  void RewardDone() { got.push_back("RewardDone"); }
  void RewardFailed() { got.push_back("RewardFailed"); }
  // The module is given no pointer to this probe, so the outcome has to reach these operations by
  // the names registered here.
  static void Describe(TypeBuilder<RewardProbe>& t) {
    t.Operation("RewardDone", &RewardProbe::RewardDone);
    t.Operation("RewardFailed", &RewardProbe::RewardFailed);
  }
};

// Adds nothing to AdsTest but a suite name of its own.
class MediationTest : public AdsTest {};

// The position moves on before an entry is played: a two-entry list starts at 0, so the first
// request that plays logs "1", not "0".
TEST_F(MediationTest, SkipFirstSwallowsTheFirstRequestOfEachSequenceOnly) {
  VarnoSdk& sdk = MakeSdk([](VarnoSdk& s) {
    s.adSequences = {Seq({N::EMPTY, N::EMPTY}, N::EMPTY, N::EMPTY, true), Seq({N::EMPTY}, N::EMPTY, N::EMPTY, true),
                     Seq({N::EMPTY, N::EMPTY})};
  });
  EXPECT_EQ(LinesOf([&] { sdk.ShowSequence(0); }), Lines{});
  // The swallowed request must not move the position either, or the next one would wrap round and
  // log "0".
  EXPECT_EQ(sdk.adSequences[0].count, 0);
  EXPECT_EQ(LinesOf([&] { sdk.ShowSequence(0); }), (Lines{"1", "EMPTY"}));
  // Sequence 1 still has its own first request to swallow; a one-entry list stays at 0.
  EXPECT_EQ(LinesOf([&] { sdk.ShowSequence(1); }), Lines{});
  EXPECT_EQ(LinesOf([&] { sdk.ShowSequence(1); }), (Lines{"0", "EMPTY"}));
  EXPECT_EQ(LinesOf([&] { sdk.ShowSequence(1); }), (Lines{"0", "EMPTY"}));
  // Without skipFirst the first request plays.
  EXPECT_EQ(LinesOf([&] { sdk.ShowSequence(2); }), (Lines{"1", "EMPTY"}));
  // Sequence 0 last played entry 1, so it wraps to 0; the requests to sequences 1 and 2 in between
  // left its position alone.
  EXPECT_EQ(LinesOf([&] { sdk.ShowSequence(0); }), (Lines{"0", "EMPTY"}));
}

// Two sequences exist, so 2 is one past the end and -1 lies before the start, while 0 exists but
// has no entry to play.
TEST_F(MediationTest, RequestsOutsideTheListOrOnAnEmptyListDoNothing) {
  VarnoSdk& sdk = MakeSdk([](VarnoSdk& s) { s.adSequences = {Seq({}), Seq({N::EMPTY})}; });
  EXPECT_EQ(LinesOf([&] {
              sdk.ShowSequence(0);
              sdk.ShowSequence(2);
              sdk.ShowSequence(-1);
            }),
            Lines{});
  // A refused request must neither move the position of a neighbouring sequence nor use up its
  // first-request flag.
  EXPECT_EQ(sdk.adSequences[1].count, 0);
  EXPECT_TRUE(sdk.adSequences[1].isFirst);
}

TEST_F(MediationTest, FallBacksWhenNothingIsReady) {
  // With nothing ever ready, a network that needs a loaded ad fails, so each row walks its chain
  // as far as its fall-backs allow.
  ads().SetMode(AdsMode::None);
  const std::string reel = "Reel ID: ";
  // Each expected list starts with the position and the network tried. "Failed:" marks the entry
  // itself failing, "fail over result" is the outcome of the first fall-back, and the Reel ID line
  // betrays an attempt at REELADS. Take the row whose second fall-back is the failing network:
  // REELADS logs its id and fails, REELREWARDEDADS gives False, then REELADS is tried again, so
  // the id appears twice.
  struct Case {
    const char* name;
    AdSequence sequence;
    Lines lines;
  } cases[] = {
      {"EMPTY counts as shown", Seq({N::EMPTY}, N::APPLOVIN), {"0", "EMPTY"}},
      {"the maker's interstitial counts as shown",
       Seq({N::VARNOINTERSTITIAL}, N::APPLOVIN),
       {"0", "VARNOINTERSTITIAL"}},
      {"unset fall-back ends the chain as shown",
       Seq({N::ADMOBINTERSTITIAL}),
       {"0", "ADMOBINTERSTITIAL", "Failed: ADMOBINTERSTITIAL", "fail over result True"}},
      {"fall-back equal to the failing network",
       Seq({N::APPLOVIN}, N::APPLOVIN, N::REELADS),
       {"0", "APPLOVIN", "Failed: APPLOVIN"}},
      {"second fall-back equal to the first is not tried again",
       Seq({N::APPLOVIN}, N::REELADS, N::REELADS),
       {"0", "APPLOVIN", "Failed: APPLOVIN", reel + "1000001", "fail over result False"}},
      {"second fall-back after the first failed",
       Seq({N::ADMOBHOUSEINTERSTITIAL}, N::APPLOVIN, N::REELADS),
       {"0", "ADMOBHOUSEINTERSTITIAL", "Failed: ADMOBHOUSEINTERSTITIAL", "fail over result False", reel + "1000001"}},
      {"second fall-back may be the failing network",
       Seq({N::REELADS}, N::REELREWARDEDADS, N::REELADS),
       {"0", "REELADS", reel + "1000001", "Failed: REELADS", "fail over result False", reel + "1000001"}},
      {"a fall-back that shows stops the chain",
       Seq({N::APPLOVIN}, N::VARNOINTERSTITIAL, N::REELADS),
       {"0", "APPLOVIN", "Failed: APPLOVIN", "fail over result True"}},
  };
  // All rows go into one module, each at its own index. With one entry per list the position stays
  // at 0, which is why the expected lists begin with "0".
  std::vector<AdSequence> all;
  for (const Case& c : cases) all.push_back(c.sequence);
  VarnoSdk& sdk = MakeSdk([&](VarnoSdk& s) {
    s.adSequences = all;
    s.reelGameId = "1000001";
  });
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(LinesOf([&] { sdk.ShowSequence(static_cast<int>(i)); }), cases[i].lines) << cases[i].name;
}

TEST_F(MediationTest, ReadyInterstitialShowsHoldsTheGameAndIsRequestedAfresh) {
  VarnoSdk& sdk = MakeSdk([](VarnoSdk& s) {
    s.gpAdmobInterstitialID = "unit-i";
    s.adSequences = {Seq({N::ADMOBINTERSTITIAL}, N::APPLOVIN)};
  });
  // The unit exists as soon as the module has woken, because the sequence lists its network, but
  // it has not loaded yet.
  ASSERT_TRUE(sdk.adMob.interstitial);
  // Asked while it still loads: nothing to show, a fresh unit is requested all the same.
  EXPECT_FALSE(sdk.ShowAdmobInterstitial());
  // Counted after the early call, which has already requested a replacement, so the one extra
  // request expected below comes from the show alone.
  const size_t requests = ads().mobileAds().requests().size();
  Run(0.6);
  EXPECT_EQ(LinesOf([&] { sdk.ShowSequence(0); }), (Lines{"0", "ADMOBINTERSTITIAL"}));
  EXPECT_EQ(ads().mobileAds().requests().size(), requests + 1);
  world().Step();  // the card opens at the end of this frame
  EXPECT_TRUE(ads().fullScreenOpen());
  EXPECT_FALSE(TimeRuns());
  Tap("/TestAds/TestAdCard/Card/btnCloseTestAd");
  EXPECT_FALSE(ads().fullScreenOpen());
  EXPECT_TRUE(TimeRuns());
}

TEST_F(MediationTest, AppLovinPreloadsPerEntryAndAfterEveryClose) {
  VarnoSdk& sdk = MakeSdk([](VarnoSdk& s) { s.adSequences = {Seq({N::APPLOVIN, N::APPLOVIN}, N::APPLOVIN)}; });
  // Both list entries and the fall-back ask for a preload, even though they name the same network:
  // 2 + 1 = 3.
  EXPECT_EQ(ads().appLovin().preloadRequests(), 3);
  EXPECT_EQ(log.Count("Initializeaplovin"), 3);
  Run(0.6);
  EXPECT_EQ(log.Count("LOADEDINTER"), 3);  // the receiver is the module, by its object's name
  EXPECT_EQ(LinesOf([&] { sdk.ShowSequence(0); }), (Lines{"1", "APPLOVIN", "showApplovin"}));
  // The display event arrives with the next frame, not within ShowSequence, so it is missing from
  // the lines above.
  EXPECT_EQ(LinesOf([&] { world().Step(); }), Lines{"DISPLAYEDINTER"});
  // Closing is reported as hidden, and that event starts the next preload, taking the requests
  // from 3 to 4.
  EXPECT_EQ(LinesOf([&] {
              Tap("/TestAds/TestAdCard/Card/btnCloseTestAd");
              world().Step();
            }),
            (Lines{"HIDDENINTER", "Initializeaplovin"}));
  EXPECT_EQ(ads().appLovin().preloadRequests(), 4);
}

// The event text is tested against the known names in a fixed order and the first match wins, so a
// text holding both DISPLAYEDINTER and HIDDENINTER does not start a new preload. DISPLAYEDINTER is
// found inside a longer text, LOADINTERFAILED with a reason after it is not, and lower case does
// not match.
TEST_F(MediationTest, AppLovinEventsMatchInOrderAndExactly) {
  VarnoSdk& sdk = MakeSdk([](VarnoSdk&) {});
  struct Case {
    const char* event;
    Lines lines;
  } cases[] = {
      {"xxDISPLAYEDINTERyy", {"DISPLAYEDINTER"}},
      {"DISPLAYEDINTER HIDDENINTER", {"DISPLAYEDINTER"}},
      {"HIDDENINTER", {"HIDDENINTER", "Initializeaplovin"}},
      {"LOADEDINTER", {"LOADEDINTER"}},
      {"LOADINTERFAILED", {"LOADINTERFAILED"}},
      {"LOADINTERFAILED: no fill", {}},
      {"loadedinter", {}},
      {"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LinesOf([&] {
                // MakeSdk names its object "VarnoSdk", which is the name the message is addressed
                // to; the module is here only to receive it.
                Registry::SendMessage(world(), "VarnoSdk", "onAppLovinEventReceived", OpArg{std::string(c.event)});
              }),
              c.lines)
        << c.event;
  (void)sdk;
}

TEST_F(MediationTest, StoreSelection) {
  // An unknown store value, 7 here, falls back to the Google settings. Google's more-games link is
  // the configured one, whereas Amazon's is built from the application's identifier, and its
  // rating link is the same without showAll.
  struct Case {
    AndroidStore store;
    const char* storeName;
    const char* moreFun;
    const char* rateUs;
    const char* banner;
  } cases[] = {
      {AndroidStore::Google, "google", "https://play.google.com/store/apps/developer?id=Maker",
       "https://play.google.com/store/apps/details?id=com.castlewright.game", "gp-banner"},
      {AndroidStore::Amazon, "amazon", "http://www.amazon.com/gp/mas/dl/android?p=com.castlewright.game&showAll=1",
       "http://www.amazon.com/gp/mas/dl/android?p=com.castlewright.game", "am-banner"},
      {static_cast<AndroidStore>(7), "google", "https://play.google.com/store/apps/developer?id=Maker",
       "https://play.google.com/store/apps/details?id=com.castlewright.game", "gp-banner"},
  };
  for (const Case& c : cases) {
    VarnoSdk& sdk = MakeSdk([&](VarnoSdk& s) {
      s.androidStore = c.store;
      s.gpMoreFunURL = "https://play.google.com/store/apps/developer?id=Maker";
      s.gpAdmobBannerID = "gp-banner";
      s.amAdmobBannerID = "am-banner";
    });
    EXPECT_EQ(sdk.store, c.storeName);
    EXPECT_EQ(sdk.MoreFunURL(), c.moreFun);
    EXPECT_EQ(sdk.RateUsURL(), c.rateUs);
    EXPECT_EQ(sdk.admobBannerID, c.banner);
    // The store is already chosen when MakeSdk returns, so each row needs a fresh module, and the
    // old one goes before the next is made.
    world().Destroy(&sdk.gameObject());
    world().Step();
  }
}

TEST_F(MediationTest, BannerOnlyWhenRequestedAtStartNativeOnFirstUse) {
  VarnoSdk& sdk = MakeSdk([](VarnoSdk& s) {
    s.admobBanner = false;
    s.admobNative = false;
  });
  // Neither call creates a banner, even with the loading time between them: one left out at the
  // start is not made later.
  sdk.ShowBanner();
  Run(0.6);
  sdk.ShowBanner();
  EXPECT_FALSE(sdk.adMob.bannerView);
  EXPECT_FALSE(sdk.adMob.nativeExpressAdView);
  // The native view is made by the first ShowNative and appears by itself once loaded, without a
  // second call.
  sdk.ShowNative();
  ASSERT_TRUE(sdk.adMob.nativeExpressAdView);
  Run(0.6);
  EXPECT_TRUE(sdk.adMob.nativeExpressAdView->visible());
  sdk.HideNative();
  EXPECT_FALSE(sdk.adMob.nativeExpressAdView->visible());
}

TEST_F(MediationTest, BannerAndNativeLoadShowAndHide) {
  VarnoSdk& sdk = MakeSdk([](VarnoSdk& s) {
    s.admobBanner = true;
    s.admobNative = true;
    s.hideNativeOnStart = true;
  });
  ASSERT_TRUE(sdk.adMob.bannerView && sdk.adMob.nativeExpressAdView);
  Run(0.6);
  // One load event for each of the two views.
  EXPECT_EQ(log.Count("OnAdLoaded event received."), 2);
  EXPECT_FALSE(sdk.adMob.nativeExpressAdView->visible());  // hidden the moment it loaded
  EXPECT_FALSE(sdk.adMob.bannerView->visible());           // waits for the first show
  sdk.ShowBanner();
  EXPECT_TRUE(sdk.adMob.bannerView->visible());
  sdk.ShowNative();
  EXPECT_TRUE(sdk.adMob.nativeExpressAdView->visible());
  sdk.HideBanner();
  EXPECT_FALSE(sdk.adMob.bannerView->visible());
}

TEST_F(MediationTest, StandInsLoadOnRealTimeWhileTheGameIsPaused) {
  // Time is stopped before the module wakes, so a load counted in game time would never finish.
  world().time().SetTimeScale(0);  // the pause card is up
  VarnoSdk& sdk = MakeSdk([](VarnoSdk& s) {
    s.admobBanner = true;
    s.adSequences = {Seq({N::ADMOBINTERSTITIAL, N::APPLOVIN})};
  });
  ASSERT_TRUE(sdk.adMob.bannerView && sdk.adMob.interstitial);
  Run(0.6);
  EXPECT_TRUE(sdk.adMob.bannerView->loaded());
  EXPECT_TRUE(sdk.adMob.interstitial->IsLoaded());
  EXPECT_TRUE(ads().appLovin().HasPreloadedInterstitial());
}

TEST_F(MediationTest, FailingLoadsAreLoggedOnlyForViews) {
  ads().SetMode(AdsMode::Fail);
  VarnoSdk& sdk = MakeSdk([](VarnoSdk& s) {
    s.admobBanner = true;
    s.adSequences = {Seq({N::ADMOBINTERSTITIAL, N::APPLOVIN})};
  });
  Run(0.6);
  EXPECT_EQ(log.Count("Interstitial Failed to load: "), 1);  // the banner; the interstitial stays quiet
  EXPECT_EQ(log.Count("LOADINTERFAILED"), 1);
  // A unit that failed to load cannot be shown, and the call says so by returning false.
  EXPECT_FALSE(sdk.adMob.ShowInterstitial());
}

TEST_F(MediationTest, EveryRequestIsChildDirected) {
  MakeSdk([](VarnoSdk& s) {
    s.admobBanner = true;
    s.admobNative = true;
    s.adSequences = {Seq({N::ADMOBINTERSTITIAL, N::ADMOBHOUSEINTERSTITIAL, N::APPLOVIN})};
  });
  const auto& requests = ads().mobileAds().requests();
  // The banner, the native view and the two AdMob interstitials make four; the AppLovin entry does
  // not go through this list.
  ASSERT_EQ(requests.size(), 4u);
  for (const AdRequest& r : requests) {
    EXPECT_TRUE(r.childSafety.childDirected);
    EXPECT_EQ(r.childSafety.maxAdContentRating, "G");
    EXPECT_FALSE(r.childSafety.useAdvertisingId);
    EXPECT_EQ(r.testDevices.size(), Device::isDebugBuild() ? 8u : 0u);
  }
  EXPECT_EQ(log.Count("child-directed on, max content rating G, advertising id off"), 6);  // + AppLovin, video
}

TEST_F(MediationTest, RewardedOutcomeGoesToTheGameManager) {
  Registry::Add<RewardProbe>("RewardProbe");
  RewardProbe* probe = world().CreateObject("Game Manager")->AddComponent<RewardProbe>();
  VarnoSdk& sdk = MakeSdk([](VarnoSdk& s) {
    s.reelGameId = "g7";
    s.adSequences = {Seq({N::REELREWARDEDADS})};
  });
  // The video has not loaded yet, so it is not on offer until the delay has passed.
  EXPECT_FALSE(sdk.isReelRewardedAvailable());
  Run(0.6);
  struct Case {
    ShowResult result;
    const char* line;
    std::vector<std::string> got;
  } cases[] = {
      {ShowResult::Finished, "The ad was successfully shown.", {"RewardDone"}},
      {ShowResult::Skipped, "The ad was skipped before reaching the end.", {}},
      {ShowResult::Failed, "The ad failed to be shown.", {"RewardFailed"}},
  };
  for (const Case& c : cases) {
    probe->got.clear();
    log.Clear();
    // Set before the card is closed, because closing is what reports the result.
    ads().videoAds().SetResultOnClose(c.result);
    // Asking is also what writes the game id line checked next, as the log was cleared just
    // before.
    ASSERT_TRUE(sdk.isReelRewardedAvailable());
    EXPECT_TRUE(log.Contains("my game id: g7"));
    sdk.ShowSequence(0);
    world().Step();
    Tap("/TestAds/TestAdCard/Card/btnCloseTestAd");
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
    EXPECT_EQ(probe->got, c.got) << c.line;
    Run(0.6);  // the placement prepares its next ad
  }
}

TEST_F(MediationTest, ShippedConfigurationOpensRealStoreLinks) {
  store().SetInt("GrownUpGate", 0);
  Open("MainMenu");
  // This module comes with the menu scene rather than from MakeSdk, so its values are those of the
  // scene itself.
  VarnoSdk* sdk = VarnoSdk::Instance(world());
  ASSERT_TRUE(sdk);
  EXPECT_EQ(sdk->store, "google");
  Tap("/Canvas/MainMenu/GrownUps/btnMoreFun");
  EXPECT_EQ(Device::Of(world())->lastOpenedUrl(), sdk->gpMoreFunURL);
  Tap("/Canvas/MainMenu/GrownUps/btnRate");
  EXPECT_EQ(Device::Of(world())->lastOpenedUrl(),
            "https://play.google.com/store/apps/details?id=" + Device::Of(world())->identifier());
  // Sequences 1 and 2 serve the level start and the pause, so at least three must exist and those
  // two must have entries.
  ASSERT_GE(sdk->adSequences.size(), 3u);
  for (int id : {1, 2}) EXPECT_FALSE(sdk->adSequences[id].adSequence.empty());
  EXPECT_TRUE(sdk->crossPromo);
}

}  // namespace
}  // namespace cw::test
