#include "game/ads/cross_promo.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/promo_feed.h"
#include "game/core/scene_helpers.h"
#include "game/flow/grown_up_gate.h"

namespace cw {

double CrossPromo::pickGame = 0;

void CrossPromo::UseHost(const std::string& promoHost) {
  const std::string path = "/varnostudioads/vs_android_interstitial.xml";
  for (std::string* url : {&crossPromoXMLUrlIOS, &crossPromoXMLUrlWeb, &crossPromoXMLUrlAndroid})
    if (url->empty()) *url = PromoFeedAddress(promoHost, path);
}

void CrossPromo::Start() {
  ApplyPromoFeedOverride(crossPromoXMLUrlAndroid, crossPromoXMLUrlIOS, crossPromoXMLUrlWeb);
  StartRoutine(Fetch(0));
}

CanvasGroup* CrossPromo::Group() const {
  return gameObject().GetComponentInParent<CanvasGroup>();
}

void CrossPromo::Hide() {
  if (thisCanv) thisCanv->SetEnabled(false);
  if (CanvasGroup* group = Group()) group->SetAlpha(0);
  hold_.reset();
}

Routine CrossPromo::Fetch(int taken) {
  GameObject* parent = gameObject().parent();
  thisCanv = parent ? parent->GetComponent<Canvas>() : nullptr;
  if (!txtTitle)
    if (GameObject* o = world().Find("_t8t_title")) txtTitle = o->GetComponent<Text>();
  if (!imgPromo512)
    if (GameObject* o = world().Find("_promo512")) imgPromo512 = o->GetComponent<Image>();
  if (thisCanv)
    for (Canvas* c : world().FindObjectsOfType<Canvas>())
      if (c->sortOrder >= thisCanv->sortOrder) thisCanv->sortOrder = c->sortOrder + 1;
  Hide();

  const std::string& address = FeedForPlatform(crossPromoXMLUrlAndroid, crossPromoXMLUrlIOS, crossPromoXMLUrlWeb);
  Downloads* downloads = Downloads::Of(world());
  if (address.empty() || !downloads) {
    Log("Varno Interstitial ERROR: no promo feed address (set the module's promoHost, or --promo-feed)");
    co_return;
  }
  auto feed = downloads->Get(address, DownloadLimits::Feed());
  co_await feed->Finished();
  if (!feed->error().empty()) {
    Log("Varno Interstitial ERROR: " + feed->error());
    co_return;
  }
  std::string error;
  std::optional<XmlDocument> doc = XmlDocument::Parse(feed->body(), &error);
  if (!doc) {
    Log("Varno Interstitial ERROR: the feed is not XML: " + error);
    co_return;
  }
  if (!ProcessGamesCount(doc->Select("games/count"))) co_return;
  if (!ProcessGames(doc->Select("games/game"), taken)) co_return;
  network = true;
}

bool CrossPromo::ProcessGamesCount(const std::vector<XmlNode>& nodes) {
  return ReadGamesCount(nodes, countAds);
}

bool CrossPromo::ProcessGames(const std::vector<XmlNode>& nodes, int taken) {
  AdvanceRotation(pickGame, countAds);
  return TakeGames(nodes, pickGame, {&promoText, &thumbURL, &link}, Device::Of(world()), [&](bool ownGame) {
    if (ownGame) {
      Log("name matched intersitial");
      if (FetchAgain(taken, countAds))
        StartRoutine(Fetch(taken + 1));
      else
        Log("no ads available");
    }
    StartRoutine(setThumb());
  });
}

Routine CrossPromo::setThumb() {
  Downloads* downloads = Downloads::Of(world());
  if (!downloads) co_return;
  auto picture = downloads->Get(thumbURL, DownloadLimits::Picture());
  www = picture;
  if (txtTitle) txtTitle->text = promoText;
  co_await picture->Finished();
}

void CrossPromo::showVarnoAds() {
  if (!network) return;
  if (!www || !www->isDone()) {
    Log("no ads available");
    return;
  }
  // A picture that failed or is not a picture is not shown as an empty card.
  std::string error;
  std::shared_ptr<Texture> picture = www->error().empty() ? Texture::FromBytes(www->body(), &error) : nullptr;
  if (!picture) {
    Log("no ads available");
    return;
  }
  CanvasGroup* group = Group();
  if (thisCanv) thisCanv->SetEnabled(true);
  if (imgPromo512) imgPromo512->SetTexture(picture);
  if (group) group->SetAlpha(1);
  if (thisCanv && group) hold_.emplace(world().time());  // the game waits under the card
}

void CrossPromo::requestVarnoAds() {
  StartRoutine(Fetch(0));
}

void CrossPromo::goPromoGame() {
  // A way out of the game: a grown-up answers the gate first.
  if (!link.empty()) GrownUpGate::Ask([url = link] { OpenUrl(url); });
  closePromoGame();
}

void CrossPromo::closePromoGame() {
  Hide();
  StartRoutine(Fetch(0));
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
