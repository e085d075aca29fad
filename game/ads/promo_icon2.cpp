/*
 * Takes one promo icon through hiding, feed download, game choice, picture download and showing.
 * Start works out the feed addresses and begins Fetch, which hides the icon and reads the number
 * of games, then the games themselves. The chosen entry fills promoText, thumbURL and link, and
 * setThumb loads the picture and makes the icon visible. A tap runs the same path again from
 * Fetch.
 */
#include "game/ads/promo_icon2.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/downloads.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/ads/promo_feed.h"
#include "game/ads/varno_sdk.h"
#include "game/core/scene_helpers.h"
#include "game/flow/grown_up_gate.h"

namespace cw {

double PromoIcon2::pickGame = 0;

void PromoIcon2::Start() {
  const VarnoSdk* sdk = VarnoSdk::Instance();
  // Instance() can return nullptr; the host is then empty.
  const std::string host = sdk ? sdk->promoHost : "";
  crossPromoXMLUrlIOS = PromoFeedAddress(host, "/varnostudioads/vs_ios_icon2.xml");
  crossPromoXMLUrlWeb = PromoFeedAddress(host, "/varnostudioads/vs_android_icon2.xml");
  crossPromoXMLUrlAndroid = crossPromoXMLUrlWeb;
  ApplyPromoFeedOverride(crossPromoXMLUrlAndroid, crossPromoXMLUrlIOS, crossPromoXMLUrlWeb);
  StartRoutine(Fetch(0));
}

void PromoIcon2::SetShown(bool shown) {
  if (CanvasGroup* group = GetComponent<CanvasGroup>()) {
    group->SetAlpha(shown ? 1 : 0);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
  }
}

Routine PromoIcon2::Fetch(int taken) {
  SetShown(false);
  const std::string& address = FeedForPlatform(crossPromoXMLUrlAndroid, crossPromoXMLUrlIOS, crossPromoXMLUrlWeb);
  Downloads* downloads = Downloads::Of(world());
  if (address.empty() || !downloads) {
    Log("Varno icon ERROR: no promo feed address (set the module's promoHost, or --promo-feed)");
    co_return;
  }
  auto feed = downloads->Get(address, DownloadLimits::Feed());
  co_await feed->Finished();
  if (!feed->error().empty()) {
    Log("Varno icon ERROR: " + feed->error());
    co_return;
  }
  std::string error;
  std::optional<XmlDocument> doc = XmlDocument::Parse(feed->body(), &error);
  if (!doc) {
    Log("Varno icon ERROR: the feed is not XML: " + error);
    co_return;
  }
  // The count must be read before the games, because ProcessGames passes countAds to the rotation.
  if (!ProcessGamesCount(doc->Select("games/count"))) co_return;
  ProcessGames(doc->Select("games/game"), taken);
}

bool PromoIcon2::ProcessGamesCount(const std::vector<XmlNode>& nodes) {
  return ReadGamesCount(nodes, countAds);
}

bool PromoIcon2::ProcessGames(const std::vector<XmlNode>& nodes, int taken) {
  AdvanceRotation(pickGame, countAds);
  // The callback captures taken by reference, so it is valid only while this call runs. For an own
  // game, taken rises by one with each retry (0, 1, 2), and FetchAgain decides from it and
  // countAds whether to go on.
  return TakeGames(nodes, pickGame, {&promoText, &thumbURL, &link}, Device::Of(world()), [&](bool ownGame) {
    if (ownGame) {
      Log("varno icon name matched");
      if (FetchAgain(taken, countAds))
        StartRoutine(Fetch(taken + 1));
      else
        Log("no ads available");
    }
    StartRoutine(setThumb());
  });
}

Routine PromoIcon2::setThumb() {
  Downloads* downloads = Downloads::Of(world());
  if (!downloads) co_return;
  auto icon = downloads->Get(thumbURL, DownloadLimits::Picture());
  co_await icon->Finished();
  // An incomplete download ends here, and the icon stays hidden as Fetch left it.
  if (icon->progress() != 1.0f) co_return;
  std::string error;
  std::shared_ptr<Texture> picture = Texture::FromBytes(icon->body(), &error);
  if (!picture) {
    Log("Varno icon ERROR: " + error);
    co_return;
  }
  if (promoImage) promoImage->SetTexture(picture);
  SetShown(true);
}

// The gate's callback holds its own copy of link, because the fetch started below can replace the
// member before the grown-up answers. That fetch runs even when link is empty and no page is
// opened.
void PromoIcon2::goPromoGame() {
  // A way out of the game: a grown-up answers the gate first.
  if (!link.empty()) GrownUpGate::Ask([url = link] { OpenUrl(url); });
  StartRoutine(Fetch(0));
}

void PromoIcon2::Describe(TypeBuilder<PromoIcon2>& t) {
  t.Field("promoImage", &PromoIcon2::promoImage);
  t.Operation("goPromoGame", &PromoIcon2::goPromoGame);
}

}  // namespace cw
