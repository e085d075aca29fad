#pragma once
// What the cross-promotion interstitial and the promo icon share: fetch the promo feed, take the
// next game of the rotation and download and decode its picture. Bounded whatever the feed says:
// one transfer at a time per promo (a fetch asked for during another runs after it), at most
// kPromoRequestsPerMinute requests a minute, and this app's own games are passed over, never shown.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine.h"

namespace cw {

class Component;
class Texture;
struct PromoFeed;

inline constexpr int kPromoRequestsPerMinute = 20;

class PromoFetch {
 public:
  // The promo's fields that a fetch reads and fills in.
  struct Fields {
    std::string& promoText;
    std::string& thumbURL;
    std::string& link;
    int& countAds;
    double& pickGame;  // the rotation, shared by every promo of the same kind
  };
  // What the promo does at each step of a fetch; any may be left empty.
  struct Steps {
    std::function<void()> fetching = nullptr;  // a fetch begins
    std::function<void()> read = nullptr;      // a feed was read to its end
    std::function<void()> taken = nullptr;     // a game was taken into the fields; its picture is on its way
    std::function<void(const std::shared_ptr<Texture>&)> pictured = nullptr;  // the taken game's picture is in
  };

  // `name` begins the promo's log lines ("Varno icon ERROR: ..."); `ownGameLine` is logged when the
  // game taken is this app itself. The fetch's routines run on `owner`.
  PromoFetch(Component& owner, Fields fields, std::string name, std::string ownGameLine, Steps steps);

  // Fetches the feed at `address` and takes the next game, after the fetch under way if there is one.
  void Request(const std::string& address);
  // The picture of the game taken last, once it is in; nullptr before, and when it cannot be shown.
  const std::shared_ptr<Texture>& picture() const { return picture_; }

 private:
  // Whether a feed was read to its end, and the picture of the game to show, if one was taken.
  struct Taking {
    bool whole = false;
    std::optional<std::string> picture;
  };
  Routine Run();
  Taking Take(const PromoFeed& feed);
  // Seconds until the next request fits in this promo's requests of the last minute.
  double WaitBeforeRequest();
  void CountRequest();

  Component& owner_;
  Fields fields_;
  std::string name_, ownGameLine_;
  Steps steps_;
  std::string address_;
  RoutineId run_ = 0;   // the routine of the fetches under way
  bool again_ = false;  // another fetch after this one
  int passed_ = 0;      // own games passed over since the last request from outside
  std::shared_ptr<Texture> picture_;
  std::array<int64_t, kPromoRequestsPerMinute> requests_;  // unscaled start times, oldest at next_
  size_t next_ = 0;
};

}  // namespace cw
