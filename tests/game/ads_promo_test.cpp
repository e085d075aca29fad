/*
 * Checks the maker's own promos, the full-screen interstitial and the icon, against feeds from a
 * test server, and then the text typing effect. A promo starts its first fetch when it is made:
 * the feed is read, the rotation takes one game, and its picture is downloaded before anything can
 * be shown. The rotation is a static position for each kind of promo, so it outlives the object,
 * and the fixture resets it before a test. Transfers run across frames, so a test has to settle
 * after a fetch before it reads the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/device.h"
#include "engine/platform/downloads.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/test_promo.h"
#include "game/ads/varno_auto_type.h"
#include "tests/game/promo_fixture.h"

namespace cw::test {
namespace {

TEST_F(PromoTest, GamesAreTakenInTurnAndShownWithTheirTitle) {
  Serve(Feed({3}, {{1, ""}, {2, ""}, {3, ""}}));
  CrossPromo& promo = MakePromo();
  std::vector<std::string> taken;
  Settle();
  // Five fetches run in all: the one on creation and one in each pass. The text is recorded before
  // each new request, so the list holds games 1, 2, 3 and, wrapping at the count of 3, game 1
  // again, which leaves Game 2 as the one to show.
  for (int i = 0; i < 4; ++i) {
    taken.push_back(promo.promoText);
    promo.requestVarnoAds();
    Settle();
  }
  EXPECT_EQ(taken, (std::vector<std::string>{"Game 1", "Game 2", "Game 3", "Game 1"}));
  EXPECT_TRUE(promo.network);
  // A finished download does not open the interstitial by itself; it waits for showVarnoAds.
  EXPECT_FALSE(Shown(promo));
  promo.showVarnoAds();
  EXPECT_TRUE(Shown(promo));
  EXPECT_EQ(promo.txtTitle->text, "Game 2");
  EXPECT_TRUE(promo.imgPromo512->picture.texture);
  EXPECT_FALSE(TimeRuns());  // the game waits under the interstitial
  Tap("/VarnoCrossPromo/CrossPromo/_promo512");
  EXPECT_EQ(Device::Of(world())->lastOpenedUrl(), "https://store.example/game2");
  EXPECT_FALSE(Shown(promo));
  EXPECT_TRUE(TimeRuns());
  Settle();
  EXPECT_EQ(promo.promoText, "Game 3");  // the tap closed it and fetched the next game
}

TEST_F(PromoTest, OwnGameIsSkippedAndAFeedOfOnlyOwnGamesEndsAfterOnePass) {
  // A place given an empty link gets the default store link of its number; Self() makes the entry
  // this app.
  Serve(Feed({3}, {{1, ""}, {2, Self()}, {3, ""}}));
  CrossPromo& promo = MakePromo();
  Settle();
  EXPECT_EQ(promo.promoText, "Game 1");
  // Place 2 is this app, so this single request passes over it and ends on place 3.
  promo.requestVarnoAds();
  Settle();
  EXPECT_EQ(log.Count("name matched intersitial"), 1);
  EXPECT_EQ(promo.promoText, "Game 3");
  promo.showVarnoAds();
  EXPECT_EQ(promo.txtTitle->text, "Game 3");

  // Every game is this one: one request passes over the three once, then gives up.
  Serve(Feed({3}, {{1, Self()}, {2, Self()}, {3, Self()}}));
  // Hits add up over the test, so the difference is taken. Passing over a game costs a fresh read
  // of the feed: three places make three reads.
  const int before = server.Hits("/feed.xml");
  log.Clear();
  promo.requestVarnoAds();
  Settle();
  EXPECT_EQ(server.Hits("/feed.xml") - before, 3);
  EXPECT_EQ(log.Count("name matched intersitial"), 3);
  EXPECT_EQ(log.Count("no ads available"), 1);
}

TEST_F(PromoTest, CountElements) {
  // Four games are served, yet without a count the rotation turns after 3. With counts of 4 and 2
  // the later one replaces the earlier, so games 3 and 4 are not reached.
  struct Case {
    const char* name;
    std::vector<int> counts;
    std::vector<std::string> taken;
  } cases[] = {
      {"no count keeps the length in force", {}, {"Game 1", "Game 2", "Game 3", "Game 1"}},
      {"the last count counts", {4, 2}, {"Game 1", "Game 2", "Game 1", "Game 2"}},
  };
  for (const Case& c : cases) {
    // The rotation is static and the previous row moved it on, so each row has to put it back to
    // the beginning.
    CrossPromo::pickGame = 0;
    Serve(Feed(c.counts, {{1, ""}, {2, ""}, {3, ""}, {4, ""}}));
    CrossPromo& promo = MakePromo();
    std::vector<std::string> taken;
    Settle();
    for (int i = 0; i < 4; ++i) {
      taken.push_back(promo.promoText);
      promo.requestVarnoAds();
      Settle();
    }
    EXPECT_EQ(taken, c.taken) << c.name;
    world().Destroy(&promo.gameObject());
  }
}

TEST_F(PromoTest, BadFeedsLeaveNothingToShow) {
  const std::string big(300 * 1024, ' ');
  // The cap is shorter than the slow server's delay, so that row ends in a time-out, while the
  // padding above takes the last row's body past the size limit.
  Downloads::Of(world())->SetTimeCap(300);
  // Rows with an empty line are well-formed XML that yields no usable game; for them only the
  // missing result is checked.
  struct Case {
    const char* name;
    Response response;
    const char* line;  // a part of the error line; empty when none is written
  } cases[] = {
      {"not XML", Response::Ok("<games><game id=\"1\">"), "Varno Interstitial ERROR: the feed is not XML"},
      {"count without an id", Response::Ok("<games><count/><game id=\"1\"/></games>"), ""},
      {"id out of range", Response::Ok("<games><count id=\"40000\"/></games>"), ""},
      {"game without its children", Response::Ok("<games><game id=\"1\"><promoText>A</promoText></game></games>"), ""},
      {"404", Response::Status(404), "Varno Interstitial ERROR: HTTP 404"},
      {"500", Response::Status(500), "Varno Interstitial ERROR: HTTP 500"},
      {"slow server", Response::Ok("<games/>").Delay(3), "Varno Interstitial ERROR: Operation timed out"},
      {"huge body", Response::Ok("<games>" + big + "</games>"), "Varno Interstitial ERROR: larger than"},
  };
  for (Case& c : cases) {
    log.Clear();
    server.Route("/feed.xml", c.response);
    CrossPromo& promo = MakePromo();
    Settle();
    EXPECT_FALSE(promo.network) << c.name;
    if (*c.line) {
      EXPECT_TRUE(log.Contains(c.line)) << c.name;
    }
    promo.showVarnoAds();
    EXPECT_FALSE(Shown(promo)) << c.name;
    EXPECT_FALSE(log.Contains("no ads available")) << c.name;  // before any good feed: silent
    world().Destroy(&promo.gameObject());
  }
}

TEST_F(PromoTest, PictureThatIsNotReadyOrNotAPictureIsNotShown) {
  Serve(Feed({3}, {{1, ""}, {2, ""}}));
  server.Route("/p1.png", Response::Ok("<html>Not a picture</html>", "text/html"));
  server.Route("/p2.png", Response::Ok(Png(), "image/png").Delay(0.5));
  CrossPromo& promo = MakePromo();
  Settle();
  // This tells that a feed was read and says nothing about the picture, which could not be used
  // here.
  ASSERT_TRUE(promo.network);
  promo.showVarnoAds();
  EXPECT_FALSE(Shown(promo));
  EXPECT_EQ(log.Count("no ads available"), 1);

  promo.requestVarnoAds();
  // The text is set once the feed is read, before the picture arrives. Stepping until it changes
  // stops in that gap, where Settle would run past it; the guard ends the loop if the change never
  // comes.
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (promo.promoText != "Game 2" && std::chrono::steady_clock::now() < guard) world().Step();
  ASSERT_EQ(Downloads::Of(world())->running(), 1u);  // the picture is on its way
  promo.showVarnoAds();                              // still downloading
  EXPECT_FALSE(Shown(promo));
  EXPECT_EQ(log.Count("no ads available"), 2);
  Settle();
  promo.showVarnoAds();
  EXPECT_TRUE(Shown(promo));
  EXPECT_EQ(promo.txtTitle->text, "Game 2");
}

TEST_F(PromoTest, NoFeedConfiguredLogsAndTheGameGoesOn) {
  // Cleared before the promo is made, because making it starts the first fetch.
  GameSettings::Of(world()).promoFeed.clear();
  CrossPromo& promo = MakePromo();
  Settle();
  EXPECT_TRUE(log.Contains("Varno Interstitial ERROR: no promo feed address"));
  EXPECT_EQ(server.Hits("/feed.xml"), 0);
  promo.showVarnoAds();
  EXPECT_FALSE(Shown(promo));
}

TEST_F(PromoTest, TestPanelFetchesAndShows) {
  Serve(Feed({3}, {{1, ""}, {2, ""}, {3, ""}}));
  TestPromo* panel = world().CreateObject("Panel")->AddComponent<TestPromo>();
  panel->btnVarnoShowAds();  // no interstitial yet: nothing happens
  CrossPromo& promo = MakePromo();
  panel->btnVarnoShowAds();  // before the first feed: nothing
  EXPECT_FALSE(Shown(promo));
  Settle();
  panel->btnVarnoRequestAds();
  Settle();
  // Creation took Game 1, so the panel's request moves on to Game 2.
  EXPECT_EQ(promo.promoText, "Game 2");
  panel->btnVarnoShowAds();
  EXPECT_TRUE(Shown(promo));
}

TEST_F(PromoIconTest, TapsOpenTheGameAndMoveOnInTurn) {
  Serve(Feed({2}, {{1, ""}, {2, ""}}));
  CrossPromo::pickGame = 1;  // the interstitial's rotation is its own
  PromoIcon2& icon = MakeIcon();
  EXPECT_FALSE(Visible(icon));
  Settle();
  EXPECT_TRUE(Visible(icon));
  EXPECT_EQ(icon.link, "https://store.example/game1");
  std::vector<std::string> opened;
  for (int i = 0; i < 2; ++i) {
    // The tap opens the link, hides the icon and fetches the next game. The two passes therefore
    // open games 1 and 2, and the third fetch wraps round to game 1.
    icon.goPromoGame();
    EXPECT_FALSE(Visible(icon));  // hidden until the next icon is in
    // Hiding also stops the icon from taking touches, so it cannot be tapped while invisible.
    EXPECT_FALSE(icon.GetComponent<CanvasGroup>()->blocksRaycasts());
    opened.push_back(Device::Of(world())->lastOpenedUrl());
    Settle();
    EXPECT_TRUE(Visible(icon));
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/game1", "https://store.example/game2"}));
  EXPECT_EQ(icon.link, "https://store.example/game1");
  // A new icon (the screen loaded again) goes on where the last one left the rotation.
  PromoIcon2& again = MakeIcon();
  Settle();
  EXPECT_EQ(again.link, "https://store.example/game2");
}

TEST_F(PromoIconTest, WithoutTheServerTheIconStaysHidden) {
  GameSettings::Of(world()).promoFeed = "http://127.0.0.1:1/varnostudioads/vs_android_icon2.xml";
  PromoIcon2& icon = MakeIcon();
  Settle();
  EXPECT_FALSE(Visible(icon));
  // Exactly one line: the failed fetch is not repeated while the test settles.
  EXPECT_EQ(log.Count("Varno icon ERROR: "), 1);
}

TEST_F(PromoIconTest, OwnGameIsMatchedAndSkipped) {
  Serve(Feed({2}, {{1, Self()}, {2, ""}}));
  PromoIcon2& icon = MakeIcon();
  Settle();
  // The very first fetch lands on this app, so the move to place 2 happens without a tap.
  EXPECT_EQ(log.Count("varno icon name matched"), 1);
  EXPECT_EQ(icon.link, "https://store.example/game2");
}

TEST_F(PromoIconTest, AFeedCutShortAfterAGameWasTakenStillShowsThatGame) {
  // The second entry at the same place lacks its link: the reading ends there, keeping what it read
  // of that entry, and the icon of the first entry, the one taken, still comes.
  std::string feed = Feed({1}, {{1, ""}});
  // Goes in just before the closing tag, so the entry without a link is read after the good one.
  feed.insert(feed.rfind("</games>"),
              "<game id=\"1\"><promoText>B</promoText><thumbURL>" + server.Url("/p2.png") + "</thumbURL></game>");
  Serve(feed);
  PromoIcon2& icon = MakeIcon();
  Settle();
  EXPECT_TRUE(Visible(icon));
  EXPECT_EQ(icon.link, "https://store.example/game1");
  // The second entry replaced the text before the reading ended, while the link and the picture
  // still belong to the first.
  EXPECT_EQ(icon.promoText, "B");
  EXPECT_EQ(server.Hits("/p1.png"), 1);
  EXPECT_EQ(server.Hits("/p2.png"), 0);
}

// No feed or promo is involved, so the plain ad fixture is enough.
class TypewriterTest : public AdsTest {};

TEST_F(TypewriterTest, TypesOneCharacterAFrameAndAPause) {
  GameObject* o = world().CreateObject("Typer");
  VarnoAutoType* typer = o->AddComponent<VarnoAutoType>();
  Text* text = o->AddComponent<Text>();
  text->text = "old";
  typer->typeText(text, "");
  EXPECT_EQ(text->text, "");  // an empty message only clears

  typer->typeText(text, "Hé!");
  // The first character appears within the call itself, before a frame has passed.
  EXPECT_EQ(text->text, "H");
  world().Step();
  EXPECT_EQ(text->text, "H");
  // Just longer than the pause between characters; the single frame above was too short to bring
  // the next one.
  Run(0.21);
  EXPECT_EQ(text->text, "Hé");  // a two-byte letter arrives whole
  text->text += "+";            // added by someone else: stays in front of what comes next
  Run(0.21);
  EXPECT_EQ(text->text, "Hé+!");
  // The message is used up, so more time adds nothing.
  Run(1);
  EXPECT_EQ(text->text, "Hé+!");
}

}  // namespace
}  // namespace cw::test
