/*
 * Connects the icon's component to PromoFetch: Start works out the feed addresses and asks for the
 * first game, and each tap asks for the next. The fetch hides the icon when it begins and shows it
 * again once a picture has been decoded, so a failed fetch leaves it hidden.
 */
#include "game/ads/promo_icon2.h"

#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/ads/promo_feed.h"
#include "game/ads/varno_sdk.h"
#include "game/core/game_settings.h"
#include "game/core/scene_helpers.h"
#include "game/flow/grown_up_gate.h"

namespace cw {

// Starts at 0, so that the first move of the rotation lands on position 1.
double PromoIcon2::pickGame = 0;

PromoIcon2::PromoIcon2()
    : fetch_(*this, {promoText, thumbURL, link, countAds, pickGame}, "Varno icon", "varno icon name matched",
             {.fetching = [this] { SetShown(false); },
              .pictured = [this](const std::shared_ptr<Texture>& icon) { ShowIcon(icon); }}) {}

void PromoIcon2::Start() {
  const VarnoSdk* sdk = VarnoSdk::Instance(world());
  const std::string host = sdk ? sdk->promoHost : "";
  crossPromoXMLUrlIOS = PromoFeedAddress(host, "/varnostudioads/vs_ios_icon2.xml");
  crossPromoXMLUrlWeb = PromoFeedAddress(host, "/varnostudioads/vs_android_icon2.xml");
  crossPromoXMLUrlAndroid = crossPromoXMLUrlWeb;
  // Comes after the three assignments, which would otherwise overwrite the override.
  ApplyPromoFeedOverride(GameSettings::Of(world()).promoFeed, crossPromoXMLUrlAndroid, crossPromoXMLUrlIOS,
                         crossPromoXMLUrlWeb);
  Fetch();
}

void PromoIcon2::Fetch() {
  fetch_.Request(FeedForPlatform(world(), crossPromoXMLUrlAndroid, crossPromoXMLUrlIOS, crossPromoXMLUrlWeb));
}

void PromoIcon2::SetShown(bool shown) {
  if (CanvasGroup* group = GetComponent<CanvasGroup>()) {
    group->SetAlpha(shown ? 1 : 0);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
  }
}

void PromoIcon2::ShowIcon(const std::shared_ptr<Texture>& icon) {
  if (promoImage) promoImage->SetTexture(icon);
  SetShown(true);
}

void PromoIcon2::goPromoGame() {
  // A way out of the game: a grown-up answers the gate first.
  if (!link.empty()) GrownUpGate::Ask(world(), [&w = world(), url = link] { OpenUrl(w, url); });
  // Can replace link before the gate is answered; the callback above holds its own copy and opens
  // the page of the game that was tapped.
  Fetch();
}

void PromoIcon2::Describe(TypeBuilder<PromoIcon2>& t) {
  t.Field("promoImage", &PromoIcon2::promoImage);
  t.Operation("goPromoGame", &PromoIcon2::goPromoGame);
}

}  // namespace cw
