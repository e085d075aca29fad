#pragma once
// The maker's promo feed, read by the cross-promotion interstitial and the promo icon:
//   <games><count id="3"/><game id="1"><promoText>..</promoText><thumbURL>..</thumbURL><Link>..</Link></game>..</games>
// Games are taken in turn, one per fetch.
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/xml.h"

namespace cw {

class Device;

// A feed address on the maker's promo server; empty when no server is configured.
std::string PromoFeedAddress(const std::string& host, const std::string& path);
// Puts the --promo-feed address, when one was given, in place of each of the three feed addresses.
void ApplyPromoFeedOverride(std::string& android, std::string& ios, std::string& web);

// The address this device reads: Android's, iOS's, or the one for every other platform.
const std::string& FeedForPlatform(const std::string& android, const std::string& ios, const std::string& web);

// Sets `countAds` from each `count` element in turn; false at the first one without a 16-bit `id`.
bool ReadGamesCount(const std::vector<XmlNode>& nodes, int& countAds);

// The next position of the rotation: one on, back to 1 after `countAds`.
void AdvanceRotation(double& pickGame, int countAds);

// What a taken game carries. Read in this order; a missing child stops the reading there.
struct PromoGame {
  std::string* promoText;
  std::string* thumbURL;
  std::string* link;
};
bool ReadGame(const XmlNode& game, const PromoGame& into);

// The game's `id`; false when it has none or it is not a 16-bit integer.
bool ReadGameId(const XmlNode& game, int& id);

// Takes each game at the rotation's position `pick`: reads it into `into`, then calls
// `taken(ownGame)`, ownGame telling that its link is the running app's own (on `device`). False at
// the first game without a good id or with a missing child.
bool TakeGames(const std::vector<XmlNode>& games, double pick, const PromoGame& into, const Device* device,
               const std::function<void(bool ownGame)>& taken);

// Whether a request that has passed over `passed` own-game links fetches again: at most one full
// pass over the rotation, so a feed of nothing but this game ends.
bool FetchAgain(int passed, int countAds);

}  // namespace cw
