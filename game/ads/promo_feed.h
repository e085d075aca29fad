#pragma once
// The maker's promo feed, read by the cross-promotion interstitial and the promo icon:
//   <games><count id="3"/><game id="1"><promoText>..</promoText><thumbURL>..</thumbURL><Link>..</Link></game>..</games>
// A feed is read once per fetch into a short list of distinct games; the games are taken in turn,
// one position of the rotation per fetch.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class World;

// At most this many distinct games are read from one feed; the rest are left out.
inline constexpr size_t kMaxPromoGames = 64;

// One game of the feed: its position in the rotation and its three children, read in this order up
// to the first one missing.
struct PromoGame {
  int id = 0;
  std::string promoText, thumbURL, link;
  int children = 0;  // how many of the three it has before the first one missing: 3 when whole
  bool operator==(const PromoGame&) const = default;
};

// What one reading of a feed found.
struct PromoFeed {
  std::string error;             // why the text is not XML; nothing else is read then
  std::optional<int> count;      // the rotation length, from the last `count` read
  bool badCount = false;         // a `count` without a 16-bit id stopped the reading: no game was read
  std::vector<PromoGame> games;  // the distinct games in document order, at most kMaxPromoGames
  bool badGame = false;          // a `game` without a 16-bit id stopped the reading there
  bool cut = false;              // there were more distinct games than kMaxPromoGames
};

PromoFeed ReadPromoFeed(std::string_view xml);

// The next position of the rotation: one on, back to 1 after `countAds`.
void AdvanceRotation(double& pickGame, int countAds);

// Whether a request that has passed over `passed` of this app's own games fetches again: at most
// one full pass over the rotation, so a feed of nothing but this game ends.
bool FetchAgain(int passed, int countAds);

// A feed address on the maker's promo server; empty when no server is configured.
std::string PromoFeedAddress(const std::string& host, const std::string& path);
// Puts `feed` (the --promo-feed address), when not empty, in place of each of the three feed addresses.
void ApplyPromoFeedOverride(const std::string& feed, std::string& android, std::string& ios, std::string& web);
// The address this device reads: Android's, iOS's, or the one for every other platform.
const std::string& FeedForPlatform(const World& world, const std::string& android, const std::string& ios,
                                   const std::string& web);

}  // namespace cw
