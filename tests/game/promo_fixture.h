#pragma once
// The promo tests' world: a real HTTP server on 127.0.0.1 that serves the promo feed and the
// pictures, the interstitial as the module makes it, and a promo icon.
#include <string>
#include <vector>

#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/game/ads_fixture.h"
#include "tests/helpers/http_server.h"
#include "tests/helpers/pictures.h"

namespace cw::test {

using Response = HttpServer::Response;

inline std::string Png() {
  return EncodePicture(8, 8);
}

struct Game {
  int id;
  std::string link;  // empty: a store link of another game
};

class PromoTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    GameSettings::Of(world()).promoFeed = server.Url("/feed.xml");
    for (int i = 1; i <= 4; ++i) server.Route("/p" + std::to_string(i) + ".png", Response::Ok(Png(), "image/png"));
  }

  // A feed of `games`, with a count element per entry of `counts`.
  std::string Feed(const std::vector<int>& counts, const std::vector<Game>& games) {
    std::string x = "<games>";
    for (int c : counts) x += "<count id=\"" + std::to_string(c) + "\"/>";
    for (const Game& g : games) {
      const std::string n = std::to_string(g.id);
      x += "<game id=\"" + n + "\"><promoText>Game " + n + "</promoText><thumbURL>" + server.Url("/p" + n + ".png") +
           "</thumbURL><Link>" + (g.link.empty() ? "https://store.example/game" + n : g.link) + "</Link></game>";
    }
    return x + "</games>";
  }
  void Serve(const std::string& body) { server.Route("/feed.xml", Response::Ok(body)); }

  // The interstitial, as the module makes it from its template.
  CrossPromo& MakePromo() {
    GameObject* o = world().Instantiate("varno_cross_promo");
    EXPECT_TRUE(o);
    return *o->GetComponentInChildren<CrossPromo>(true);
  }

  bool Shown(CrossPromo& p) {
    return p.thisCanv && p.thisCanv->enabled() && p.gameObject().GetComponentInParent<CanvasGroup>()->alpha() == 1;
  }

  std::string Self() { return "market://details?id=" + Device::Of(world())->identifier(); }

  HttpServer server;
};

class PromoIconTest : public PromoTest {
 protected:
  PromoIcon2& MakeIcon() {
    GameObject* o = world().CreateObject("PromoIcon");
    o->SetActive(false);
    o->AddComponent<CanvasGroup>();
    Image* image = o->AddComponent<Image>();
    PromoIcon2* icon = o->AddComponent<PromoIcon2>();
    icon->promoImage = image;
    o->SetActive(true);
    return *icon;
  }
  bool Visible(PromoIcon2& icon) { return icon.GetComponent<CanvasGroup>()->alpha() == 1; }
};

}  // namespace cw::test
