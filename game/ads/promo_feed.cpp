/*
 * Chooses the feed address for a platform and walks the parsed feed for the cross-promotion code.
 * The caller owns the rotation position and the count: it reads the count, advances the position,
 * then takes the matching game.
 */
#include "game/ads/promo_feed.h"

#include <algorithm>

#include "engine/platform/device.h"
#include "engine/platform/launch_settings.h"

namespace cw {

std::string PromoFeedAddress(const std::string& host, const std::string& path) {
  return host.empty() ? "" : host + path;
}

void ApplyPromoFeedOverride(std::string& android, std::string& ios, std::string& web) {
  const std::string& feed = Launch().promoFeed;
  if (feed.empty()) return;
  android = ios = web = feed;
}

const std::string& FeedForPlatform(const std::string& android, const std::string& ios, const std::string& web) {
  const Device* device = Device::Current();
  // Without a current device the platform counts as Other, which selects the web address.
  const Platform platform = device ? device->platform() : Platform::Other;
  return platform == Platform::Android ? android : platform == Platform::IOS ? ios : web;
}

bool ReadGameId(const XmlNode& game, int& id) {
  const std::optional<std::string> text = game.Attribute("id");
  const std::optional<int16_t> value = text ? ParseInt16(*text) : std::nullopt;
  if (!value) return false;
  id = *value;
  return true;
}

// With several elements the last one wins; with none `countAds` keeps its value and the result is
// still true.
bool ReadGamesCount(const std::vector<XmlNode>& nodes, int& countAds) {
  for (const XmlNode& n : nodes)
    if (!ReadGameId(n, countAds)) return false;
  return true;
}

void AdvanceRotation(double& pickGame, int countAds) {
  // With a count of 3 the position runs 0, 1, 2, 3, 1. A count that drops below the position also
  // restarts it at 1.
  if (countAds > pickGame)
    pickGame += 1;
  else
    pickGame = 1;
}

// Fields read before a missing child stay overwritten, although the result is false.
bool ReadGame(const XmlNode& game, const PromoGame& into) {
  const std::pair<const char*, std::string*> children[] = {
      {"promoText", into.promoText}, {"thumbURL", into.thumbURL}, {"Link", into.link}};
  for (const auto& [name, field] : children) {
    XmlNode child = game.Child(name);
    if (!child) return false;
    *field = child.Text();
  }
  return true;
}

bool TakeGames(const std::vector<XmlNode>& games, double pick, const PromoGame& into, const Device* device,
               const std::function<void(bool ownGame)>& taken) {
  for (const XmlNode& game : games) {
    int id = 0;
    if (!ReadGameId(game, id)) return false;
    // The search goes on after a match, so duplicate ids are each taken; no match still returns
    // true, without a call to `taken`.
    if (id != pick) continue;
    if (!ReadGame(game, into)) return false;
    taken(device && into.link->find(device->identifier()) != std::string::npos);
  }
  return true;
}

bool FetchAgain(int passed, int countAds) {
  // With a count of 3, passing 0 or 1 fetches again and 2 stops, making three fetches; a count
  // below 1 allows just one.
  return passed + 1 < std::max(countAds, 1);
}

}  // namespace cw
