#pragma once
// The maker's own full-screen interstitial: takes one game of the promo feed per fetch, in turn,
// downloads its picture and, when the ad module asks, shows it with the game's title over
// everything. A tap on the picture opens the game's store page; closing fetches the next game.
// While it is shown the game's time is held; the game's own pause is left as it is.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "game/ads/promo_fetch.h"

namespace cw {

class Canvas;
class CanvasGroup;
class Image;
class Text;

class CrossPromo : public Component {
 public:
  std::string promoText;
  std::string thumbURL;
  std::string link;
  // Feed addresses; empty ones are filled in from the promo host (UseHost).
  std::string crossPromoXMLUrlIOS;
  std::string crossPromoXMLUrlWeb;
  std::string crossPromoXMLUrlAndroid;
  Ref<Canvas> thisCanv;
  Ref<Text> txtTitle;
  Ref<Image> imgPromo512;
  bool network = false;  // a feed has been read completely
  int countAds = 3;
  // Position last taken in the rotation, for the whole process.
  static double pickGame;

  // Fills the feed addresses the template leaves empty from the maker's promo server.
  void UseHost(const std::string& promoHost);

  CrossPromo();
  void Start() override;
  // Shows the prepared interstitial.
  void showVarnoAds();
  // Fetches the feed again.
  void requestVarnoAds();
  // The picture's button: opens the store link, then closes.
  void goPromoGame();
  // The close button: hides, then fetches the next game.
  void closePromoGame();

  static void Describe(TypeBuilder<CrossPromo>& t);

 private:
  // Each fetch begins here: finds the canvas, the title and the picture, raises the canvas above
  // every other and hides.
  void BeforeFetch();
  void ShowTitle();
  void Fetch();
  void Hide();
  CanvasGroup* Group() const;
  PromoFetch fetch_;
  std::optional<TimeHold> hold_;  // while shown
};

}  // namespace cw
