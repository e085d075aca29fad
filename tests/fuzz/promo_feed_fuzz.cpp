// Fuzzes the promo feed reader as the cross-promotion reads a downloaded feed: the XML, the count,
// then every game's id and children. Any outcome but values or a refusal is a fault.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/ads/promo_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto doc = cw::XmlDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!doc) return 0;
  int countAds = 0;
  if (!cw::ReadGamesCount(doc->Select("games/count"), countAds)) return 0;
  double pick = 0;
  cw::AdvanceRotation(pick, countAds);
  for (const cw::XmlNode& node : doc->Select("games/game")) {
    int id = 0;
    std::string text, thumb, link;
    if (!cw::ReadGameId(node, id) || !cw::ReadGame(node, {&text, &thumb, &link})) break;
  }
  return 0;
}
