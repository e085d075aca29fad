#pragma once
// The ad sources an ad sequence can name, and the sequence itself: a rotating list of sources,
// one tried per request, with up to two fall-backs.
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace cw {

enum class AdNetwork {
  EMPTY = 0,                   // no ad; counts as shown
  ADMOBINTERSTITIAL = 1,       // AdMob interstitial
  ADMOBHOUSEINTERSTITIAL = 2,  // the second AdMob interstitial unit
  REELADS = 3,                 // video ad service, default placement
  REELREWARDEDADS = 4,         // video ad service, rewarded placement
  VARNOINTERSTITIAL = 5,       // the maker's cross-promotion interstitial
  APPLOVIN = 6,                // AppLovin interstitial
};

// The value's name as the log writes it ("ADMOBINTERSTITIAL"); the number for other values.
std::string AdNetworkName(AdNetwork n);

struct AdSequence {
  int count = 0;  // index of the network the next request tries
  std::vector<AdNetwork> adSequence;
  AdNetwork failOver = AdNetwork::EMPTY;
  AdNetwork failOver2 = AdNetwork::EMPTY;
  bool skipFirst = true;  // the first request of a run shows nothing
  bool isFirst = true;    // the first-request mark, not yet consumed

  int& Count() { return count; }
  // Returns the first-request mark and clears it.
  bool IsFirst() {
    const bool first = isFirst;
    isFirst = false;
    return first;
  }
};

// A sequence in a scene file: {"adSequence": ["ADMOBINTERSTITIAL", ...], "failOver": ..., "failOver2": ...,
// "skipFirst": true}.
template <>
struct FieldCodec<AdSequence> {
  static void Read(const Json& j, AdSequence& v, LoadContext& ctx);
};

}  // namespace cw

CW_ENUM_NAMES(cw::AdNetwork, "EMPTY", "ADMOBINTERSTITIAL", "ADMOBHOUSEINTERSTITIAL", "REELADS", "REELREWARDEDADS",
              "VARNOINTERSTITIAL", "APPLOVIN");
