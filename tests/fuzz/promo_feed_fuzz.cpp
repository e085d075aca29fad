// Fuzzes the promo feed reader as a fetch reads a downloaded feed: the XML, the counts, then the
// games. Any outcome but a bounded list of distinct, well-formed games or a refusal is a fault.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/ads/promo_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const cw::PromoFeed feed = cw::ReadPromoFeed(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto& games = feed.games;
  if (games.size() > cw::kMaxPromoGames || (feed.badCount && !games.empty())) std::abort();
  for (size_t i = 0; i < games.size(); ++i) {
    const cw::PromoGame& g = games[i];
    if (g.children < 0 || g.children > 3 || (g.children < 3 && !g.link.empty()) ||
        (g.children < 2 && !g.thumbURL.empty()))
      std::abort();
    if (std::find(games.begin() + i + 1, games.end(), g) != games.end()) std::abort();
  }
  return 0;
}
