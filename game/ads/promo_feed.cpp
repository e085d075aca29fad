/*
 * Parses the promo feed and holds the small rules for choosing an address and stepping through the
 * games. A bad entry does not throw away what was read before it: flags in the returned PromoFeed
 * tell the caller how far reading got.
 */
#include "game/ads/promo_feed.h"

#include <algorithm>

#include "engine/platform/device.h"
#include "engine/platform/xml.h"

namespace cw {
namespace {

// The element's `id`; nothing when it has none or it is not a 16-bit integer.
std::optional<int> IdOf(const XmlNode& node) {
  const std::optional<std::string> text = node.Attribute("id");
  const std::optional<int16_t> value = text ? ParseInt16(*text) : std::nullopt;
  return value ? std::optional<int>(*value) : std::nullopt;
}

// Stops at the first missing child, so `children` counts an unbroken run: with promoText and Link
// but no thumbURL it is 1 and `link` stays empty.
PromoGame ReadGame(const XmlNode& node, int id) {
  PromoGame game;
  game.id = id;
  for (auto [name, field] :
       {std::pair{"promoText", &game.promoText}, {"thumbURL", &game.thumbURL}, {"Link", &game.link}}) {
    const XmlNode child = node.Child(name);
    if (!child) break;
    *field = child.Text();
    ++game.children;
  }
  return game;
}

}  // namespace

PromoFeed ReadPromoFeed(std::string_view xml) {
  PromoFeed feed;
  const std::optional<XmlDocument> doc = XmlDocument::Parse(xml, &feed.error);
  if (!doc) return feed;
  // The last count wins; a bad one ends reading before any game is taken.
  for (const XmlNode& node : doc->Select("games/count")) {
    const std::optional<int> id = IdOf(node);
    if (!id) {
      feed.badCount = true;
      return feed;
    }
    feed.count = id;
  }
  for (const XmlNode& node : doc->Select("games/game")) {
    const std::optional<int> id = IdOf(node);
    if (!id) {
      feed.badGame = true;
      break;
    }
    PromoGame game = ReadGame(node, *id);
    // Checked before the limit, so a repeated game never marks a full list as cut.
    if (std::find(feed.games.begin(), feed.games.end(), game) != feed.games.end()) continue;
    if (feed.games.size() == kMaxPromoGames) {
      feed.cut = true;
      break;
    }
    feed.games.push_back(std::move(game));
  }
  return feed;
}

// With countAds 3, a start of 0 gives 1, 2, 3, then 1 again.
void AdvanceRotation(double& pickGame, int countAds) {
  if (countAds > pickGame)
    pickGame += 1;
  else
    pickGame = 1;
}

// With countAds 3, passed 0 and 1 allow another fetch and 2 does not; zero or less counts as 1.
bool FetchAgain(int passed, int countAds) {
  return passed + 1 < std::max(countAds, 1);
}

std::string PromoFeedAddress(const std::string& host, const std::string& path) {
  return host.empty() ? "" : host + path;
}

void ApplyPromoFeedOverride(const std::string& feed, std::string& android, std::string& ios, std::string& web) {
  if (feed.empty()) return;
  android = ios = web = feed;
}

// Without a device the web address is used. The result refers to an argument, so do not pass
// temporaries and keep it.
const std::string& FeedForPlatform(const World& world, const std::string& android, const std::string& ios,
                                   const std::string& web) {
  const Device* device = Device::Of(world);
  const Platform platform = device ? device->platform() : Platform::Other;
  return platform == Platform::Android ? android : platform == Platform::IOS ? ios : web;
}

}  // namespace cw
