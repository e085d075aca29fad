/*
 * Passes two button presses on to the CrossPromo found in the world. The search is repeated at
 * each press, and a press does nothing when none is found.
 */
#include "game/ads/test_promo.h"

#include "engine/core/world.h"
#include "game/ads/cross_promo.h"

namespace cw {

void TestPromo::btnVarnoRequestAds() {
  if (CrossPromo* promo = world().FindObjectOfType<CrossPromo>()) promo->requestVarnoAds();
}

void TestPromo::btnVarnoShowAds() {
  if (CrossPromo* promo = world().FindObjectOfType<CrossPromo>()) promo->showVarnoAds();
}

void TestPromo::Describe(TypeBuilder<TestPromo>& t) {
  t.Operation("btnVarnoRequestAds", &TestPromo::btnVarnoRequestAds);
  t.Operation("btnVarnoShowAds", &TestPromo::btnVarnoShowAds);
}

}  // namespace cw
