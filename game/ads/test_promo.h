#pragma once
// A two-button test panel for the cross-promotion interstitial: fetch the feed again, show it.
#include "engine/core/registry.h"

namespace cw {

class TestPromo : public Component {
 public:
  void btnVarnoRequestAds();
  void btnVarnoShowAds();

  static void Describe(TypeBuilder<TestPromo>& t);
};

}  // namespace cw
