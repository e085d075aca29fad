#pragma once
// The game's world with the ad stand-ins, and a module made in the test with its own configuration.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/adservices/ad_services.h"
#include "engine/platform/downloads.h"
#include "game/ads/cross_promo.h"
#include "game/ads/promo_icon2.h"
#include "game/ads/varno_sdk.h"
#include "game/core/game_settings.h"
#include "tests/game/flow_fixture.h"

namespace cw::test {

class AdsTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    store().SetInt("GrownUpGate", 0);  // the gate has its own tests
    CrossPromo::pickGame = 0;
    PromoIcon2::pickGame = 0;
    ads().SetMode(AdsMode::Ready);  // the game's default is no ads at all
    ads().SetLoadDelay(0.5);
  }

  AdServices& ads() { return *AdServices::Of(world()); }

  // Runs a frame and tells whether game time ran in it (not while an ad holds the game or it is paused).
  bool TimeRuns() {
    world().Step();
    return world().time().deltaTime() > 0;
  }

  // Frames until every transfer has ended (a wall-clock guard stops a hang).
  void Settle() {
    Downloads& d = *Downloads::Of(world());
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      world().Step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    } while (d.running() > 0 && std::chrono::steady_clock::now() < guard);
    ASSERT_EQ(d.running(), 0u);
  }

  // A module configured by `configure` before it wakes (and initialises).
  VarnoSdk& MakeSdk(const std::function<void(VarnoSdk&)>& configure) {
    GameObject* o = world().CreateObject("VarnoSdk");
    o->SetActive(false);
    VarnoSdk* sdk = o->AddComponent<VarnoSdk>();
    configure(*sdk);
    o->SetActive(true);
    return *sdk;
  }

  // The log lines written by `fn`, without the stand-ins' own lines.
  std::vector<std::string> LinesOf(const std::function<void()>& fn) {
    log.Clear();
    fn();
    std::vector<std::string> out;
    for (const std::string& l : log.lines())
      if (l.rfind("test ", 0) != 0) out.push_back(l);
    return out;
  }
};

}  // namespace cw::test
