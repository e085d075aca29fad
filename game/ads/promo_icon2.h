#pragma once
// A small tappable icon for one of the maker's other games: takes the next game of the icon feed,
// shows its icon once downloaded, and on a tap opens its store page and moves on to the next game.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "game/ads/promo_fetch.h"

namespace cw {

class CanvasGroup;
class Image;

class PromoIcon2 : public Component {
 public:
  std::string promoText;
  std::string thumbURL;
  std::string link;
  // Feed addresses, on the module's promo server.
  std::string crossPromoXMLUrlIOS;
  std::string crossPromoXMLUrlWeb;
  std::string crossPromoXMLUrlAndroid;
  Ref<Image> promoImage;
  int countAds = 3;
  // Position last taken in the rotation, shared by every promo icon for the whole process.
  static double pickGame;

  PromoIcon2();
  // Hidden from the first frame, until an icon has arrived.
  void Awake() override { SetShown(false); }
  void Start() override;
  // The icon's button: opens the store link, then fetches the next game.
  void goPromoGame();

  static void Describe(TypeBuilder<PromoIcon2>& t);

 private:
  void Fetch();
  // Shows or hides the icon; a hidden icon takes no taps.
  void SetShown(bool shown);
  void ShowIcon(const std::shared_ptr<Texture>& icon);
  PromoFetch fetch_;
};

}  // namespace cw
