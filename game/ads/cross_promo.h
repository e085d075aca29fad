#pragma once
// The maker's own full-screen interstitial: takes one game of the promo feed per fetch, in turn,
// downloads its picture and, when the ad module asks, shows it with the game's title over
// everything. A tap on the picture opens the game's store page; closing fetches the next game.
// While it is shown the game's time is held; the game's own pause is left as it is.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/platform/downloads.h"
#include "engine/platform/xml.h"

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
  std::shared_ptr<Download> www;  // the latest picture download
  Ref<Canvas> thisCanv;
  Ref<Text> txtTitle;
  Ref<Image> imgPromo512;
  bool network = false;  // a feed has been read completely
  int countAds = 3;
  // Position last taken in the rotation, for the whole process.
  static double pickGame;

  // Fills the feed addresses the template leaves empty from the maker's promo server.
  void UseHost(const std::string& promoHost);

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
  // One fetch; `taken` counts the games this request has already passed over (own-game links).
  Routine Fetch(int taken);
  bool ProcessGamesCount(const std::vector<XmlNode>& nodes);
  bool ProcessGames(const std::vector<XmlNode>& nodes, int taken);
  Routine setThumb();
  void Hide();
  CanvasGroup* Group() const;
  std::optional<TimeHold> hold_;  // while shown
};

}  // namespace cw
