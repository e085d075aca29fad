/*
 * Runs a full-screen promotion card whose content is fetched before it is needed. Start settles
 * the feed addresses and makes the first fetch, whose callbacks hide the card, set `network` once
 * a feed has been read and write the title. showVarnoAds only reveals what is already prepared;
 * closing hides the card and starts the next fetch. Showing can also take a hold on the world's
 * time, which hiding releases.
 */
#include "game/ads/cross_promo.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/promo_feed.h"
#include "game/core/game_settings.h"
#include "game/core/scene_helpers.h"
#include "game/flow/grown_up_gate.h"

namespace cw {

// Shared by all instances, so a card created later carries on the rotation instead of starting it
// again.
double CrossPromo::pickGame = 0;

// An address that is already set is kept, and an empty host leaves the empty ones empty.
void CrossPromo::UseHost(const std::string& promoHost) {
  const std::string path = "/varnostudioads/vs_android_interstitial.xml";
  for (std::string* url : {&crossPromoXMLUrlIOS, &crossPromoXMLUrlWeb, &crossPromoXMLUrlAndroid})
    if (url->empty()) *url = PromoFeedAddress(promoHost, path);
}

CrossPromo::CrossPromo()
    : fetch_(*this, {promoText, thumbURL, link, countAds, pickGame}, "Varno Interstitial", "name matched intersitial",
             {.fetching = [this] { BeforeFetch(); },
              .read = [this] { network = true; },
              .taken = [this] { ShowTitle(); }}) {}

void CrossPromo::Start() {
  ApplyPromoFeedOverride(GameSettings::Of(world()).promoFeed, crossPromoXMLUrlAndroid, crossPromoXMLUrlIOS,
                         crossPromoXMLUrlWeb);
  Fetch();
}

void CrossPromo::Fetch() {
  fetch_.Request(FeedForPlatform(world(), crossPromoXMLUrlAndroid, crossPromoXMLUrlIOS, crossPromoXMLUrlWeb));
}

CanvasGroup* CrossPromo::Group() const {
  return gameObject().GetComponentInParent<CanvasGroup>();
}

void CrossPromo::Hide() {
  if (thisCanv) thisCanv->SetEnabled(false);
  if (CanvasGroup* group = Group()) group->SetAlpha(0);
  hold_.reset();
}

void CrossPromo::BeforeFetch() {
  GameObject* parent = gameObject().parent();
  thisCanv = parent ? parent->GetComponent<Canvas>() : nullptr;
  if (!txtTitle)
    if (GameObject* o = world().Find("_t8t_title")) txtTitle = o->GetComponent<Text>();
  if (!imgPromo512)
    if (GameObject* o = world().Find("_promo512")) imgPromo512 = o->GetComponent<Image>();
  // A canvas with an equal order counts as above too, so a tie also lifts the card.
  if (thisCanv)
    for (Canvas* c : world().FindObjectsOfType<Canvas>())
      if (c->sortOrder >= thisCanv->sortOrder) thisCanv->sortOrder = c->sortOrder + 1;
  // Must follow the lookup above, because Hide disables the canvas through `thisCanv`.
  Hide();
}

void CrossPromo::ShowTitle() {
  if (txtTitle) txtTitle->text = promoText;
}

void CrossPromo::showVarnoAds() {
  if (!network) return;
  // Nothing while the picture downloads, and no card without its picture.
  const std::shared_ptr<Texture>& picture = fetch_.picture();
  if (!picture) {
    Log("no ads available");
    return;
  }
  CanvasGroup* group = Group();
  if (thisCanv) thisCanv->SetEnabled(true);
  if (imgPromo512) imgPromo512->SetTexture(picture);
  if (group) group->SetAlpha(1);
  // With the canvas or the group missing, time keeps running. Hide drops the hold, so any new way
  // of closing the card has to call it.
  if (thisCanv && group) hold_.emplace(world().time());  // the game waits under the card
}

void CrossPromo::requestVarnoAds() {
  Fetch();
}

// The callback keeps its own copy of the address, because closing starts a fetch that can replace
// `link` before the gate is answered.
void CrossPromo::goPromoGame() {
  // A way out of the game: a grown-up answers the gate first.
  if (!link.empty()) GrownUpGate::Ask(world(), [&w = world(), url = link] { OpenUrl(w, url); });
  closePromoGame();
}

// Hiding first lets the game's time run on without waiting for the next download.
void CrossPromo::closePromoGame() {
  Hide();
  Fetch();
}

void CrossPromo::Describe(TypeBuilder<CrossPromo>& t) {
  t.Field("crossPromoXMLUrlIOS", &CrossPromo::crossPromoXMLUrlIOS);
  t.Field("crossPromoXMLUrlWeb", &CrossPromo::crossPromoXMLUrlWeb);
  t.Field("crossPromoXMLUrlAndroid", &CrossPromo::crossPromoXMLUrlAndroid);
  t.Field("txtTitle", &CrossPromo::txtTitle);
  t.Field("imgPromo512", &CrossPromo::imgPromo512);
  t.Field("countAds", &CrossPromo::countAds);
  t.Operation("showVarnoAds", &CrossPromo::showVarnoAds);
  t.Operation("requestVarnoAds", &CrossPromo::requestVarnoAds);
  t.Operation("goPromoGame", &CrossPromo::goPromoGame);
  t.Operation("closePromoGame", &CrossPromo::closePromoGame);
}

}  // namespace cw
