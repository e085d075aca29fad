// Feeds and pictures that would make the promos do much more work than one fetch, or show what they
// must not: each fetch stays one feed request and at most one picture, one transfer at a time,
// within a bound a minute, and a picture that cannot be shown is logged with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/platform/downloads.h"
#include "game/ads/promo_fetch.h"
#include "tests/game/promo_fixture.h"

namespace cw::test {
namespace {

class PromoBoundsTest : public PromoIconTest {
 protected:
  std::string Entry(int id, const std::string& text, const std::string& link) {
    return "<game id=\"" + std::to_string(id) + "\"><promoText>" + text + "</promoText><thumbURL>" +
           server.Url("/p" + std::to_string(id) + ".png") + "</thumbURL><Link>" + link + "</Link></game>";
  }
  int PictureHits() {
    int hits = 0;
    for (int i = 1; i <= 4; ++i) hits += server.Hits("/p" + std::to_string(i) + ".png");
    return hits;
  }
};

TEST_F(PromoBoundsTest, FeedsThatWouldMultiplyWorkCostOneFetch) {
  std::string copies;
  for (int i = 0; i < 2063; ++i) copies += Entry(1, "A", "https://s/a");
  // This app in every place of the rotation, `times` times over (each copy a game of its own).
  auto ownGames = [&](int times) {
    std::string x = "<games><count id=\"3\"/>";
    for (int id = 1; id <= 3; ++id)
      for (int copy = 1; copy <= times; ++copy) x += Entry(id, "Me too " + std::to_string(copy), Self());
    return x + "</games>";
  };
  struct Case {
    const char* name;
    std::string feed;
    int feeds;     // requests of the feed by each promo
    int pictures;  // and of pictures
  } cases[] = {
      {"2,063 copies of one game", "<games><count id=\"1\"/>" + copies + "</games>", 1, 1},
      {"this app once in each place", ownGames(1), 3, 0},
      {"this app twice in each place", ownGames(2), 3, 0},
      {"this app three times in each place", ownGames(3), 3, 0},
  };
  int row = 0;
  for (const Case& c : cases) {
    const std::string path = "/feed" + std::to_string(++row) + ".xml";
    server.Route(path, Response::Ok(c.feed));
    GameSettings::Of(world()).promoFeed = server.Url(path);
    CrossPromo::pickGame = PromoIcon2::pickGame = 0;
    const int picturesBefore = PictureHits();
    CrossPromo& promo = MakePromo();
    PromoIcon2& icon = MakeIcon();
    Settle();
    Run(8);
    Settle();
    EXPECT_EQ(server.Hits(path), 2 * c.feeds) << c.name;
    EXPECT_EQ(PictureHits() - picturesBefore, 2 * c.pictures) << c.name;
    const bool shown = c.pictures > 0;  // a feed of nothing but this app shows nothing
    EXPECT_EQ(Visible(icon), shown) << c.name;
    promo.showVarnoAds();
    EXPECT_EQ(Shown(promo), shown) << c.name;
    EXPECT_NE(icon.link, Self()) << c.name;
    EXPECT_NE(promo.link, Self()) << c.name;
    world().Destroy(&promo.gameObject());
    world().Destroy(&icon.gameObject());
    world().Step();
  }
}

TEST_F(PromoBoundsTest, OneTransferAtATimeAndAFetchAskedForMeanwhileRunsAfter) {
  Serve(Feed({3}, {{1, ""}, {2, ""}, {3, ""}}));
  server.Route("/p1.png", Response::Ok(Png(), "image/png").Delay(0.3));
  CrossPromo& promo = MakePromo();
  world().Step();           // its first fetch begins
  promo.requestVarnoAds();  // twice while the first fetch is under way: one more fetch after it
  promo.requestVarnoAds();
  Downloads& downloads = *Downloads::Of(world());
  size_t most = 0;
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  do {
    most = std::max(most, downloads.running());
    world().Step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  } while (downloads.running() > 0 && std::chrono::steady_clock::now() < guard);
  EXPECT_EQ(most, 1u);
  EXPECT_EQ(server.Hits("/feed.xml"), 2);
  EXPECT_EQ(PictureHits(), 2);
  EXPECT_EQ(promo.promoText, "Game 2");
}

TEST_F(PromoBoundsTest, RequestsAreBoundedAMinute) {
  Serve(Feed({3}, {{1, ""}, {2, ""}, {3, ""}}));
  CrossPromo& promo = MakePromo();
  Settle();
  // Each fetch asks for the feed and a picture: the eleventh waits for the minute to pass, and
  // however often it is asked for meanwhile, one more fetch follows it.
  for (int i = 0; i < 14; ++i) {
    promo.requestVarnoAds();
    Settle();
  }
  EXPECT_EQ(server.Hits("/feed.xml") + PictureHits(), kPromoRequestsPerMinute);
  EXPECT_TRUE(log.Contains("Varno Interstitial: 20 requests within a minute; the next waits"));
  Run(60);
  Settle();
  EXPECT_EQ(server.Hits("/feed.xml") + PictureHits(), kPromoRequestsPerMinute + 4);
}

TEST_F(PromoBoundsTest, APictureThatCannotBeShownIsLoggedWithTheReason) {
  const std::string png = Png();
  struct Case {
    Response picture;
    const char* why;
  } cases[] = {
      {Response::Status(404), "HTTP 404"},
      {Response::Ok("<html>Not a picture</html>", "text/html"), "not a PNG or JPEG picture"},
      {Response::Ok(png.substr(0, png.size() / 2), "image/png"), "cannot decode the PNG"},
      {Response::Ok(EncodePicture(3000, 1), "image/png"), "picture of 3000x1 is larger than 2048 pixels a side"},
  };
  Serve(Feed({1}, {{1, ""}}));
  const std::string cannot = " ERROR: cannot show the picture " + server.Url("/p1.png") + ": ";
  for (Case& c : cases) {
    server.Route("/p1.png", c.picture);
    log.Clear();
    CrossPromo& promo = MakePromo();
    PromoIcon2& icon = MakeIcon();
    Settle();
    EXPECT_TRUE(log.Contains("Varno icon" + cannot + c.why)) << c.why;
    EXPECT_TRUE(log.Contains("Varno Interstitial" + cannot + c.why)) << c.why;
    EXPECT_FALSE(Visible(icon)) << c.why;
    promo.showVarnoAds();
    EXPECT_FALSE(Shown(promo)) << c.why;
    EXPECT_EQ(log.Count("no ads available"), 1) << c.why;
    world().Destroy(&promo.gameObject());
    world().Destroy(&icon.gameObject());
    world().Step();
  }
}

}  // namespace
}  // namespace cw::test
