/*
 * Runs one promo's fetches as a single coroutine: Request starts Run or, while it is running, sets
 * again_ so that its loop makes another pass. A pass downloads and parses the feed, lets Take move
 * the rotation and copy the matching game into the owner's fields, then downloads and decodes that
 * game's picture. Both downloads go through WaitBeforeRequest and then CountRequest, which share a
 * ring of past start times. Errors are logged and end only the pass, not the loop.
 */
#include "game/ads/promo_fetch.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/downloads.h"
#include "engine/render/texture.h"
#include "game/ads/promo_feed.h"

namespace cw {
namespace {

constexpr int64_t kMinuteUs = 60'000'000;

}  // namespace

PromoFetch::PromoFetch(Component& owner, Fields fields, std::string name, std::string ownGameLine, Steps steps)
    : owner_(owner),
      fields_(fields),
      name_(std::move(name)),
      ownGameLine_(std::move(ownGameLine)),
      steps_(std::move(steps)) {
  // Half the minimum keeps requests_[next_] + kMinuteUs - now from overflowing while still
  // counting as long past, so the first twenty requests do not wait.
  requests_.fill(std::numeric_limits<int64_t>::min() / 2);  // none yet
}

void PromoFetch::Request(const std::string& address) {
  address_ = address;
  passed_ = 0;
  if (owner_.world().scheduler().IsRunning(run_))
    again_ = true;
  else
    run_ = owner_.StartRoutine(Run());
}

Routine PromoFetch::Run() {
  do {
    // Cleared before the first wait, so that a Request arriving during this pass, or Take passing
    // over an own game, still counts at the loop's end. Each continue below jumps to that test
    // too.
    again_ = false;
    if (steps_.fetching) steps_.fetching();
    Downloads* downloads = Downloads::Of(owner_.world());
    if (address_.empty() || !downloads) {
      Log(name_ + " ERROR: no promo feed address (set the module's promoHost, or --promo-feed)");
      continue;
    }
    if (const double wait = WaitBeforeRequest(); wait > 0) co_await WaitUnscaled(wait);
    CountRequest();
    const std::shared_ptr<Download> feed = downloads->Get(address_, DownloadLimits::Feed());
    co_await feed->Finished();
    if (!feed->error().empty()) {
      Log(name_ + " ERROR: " + feed->error());
      continue;
    }
    const PromoFeed read = ReadPromoFeed(feed->body());
    if (!read.error.empty()) {
      Log(name_ + " ERROR: the feed is not XML: " + read.error);
      continue;
    }
    const Taking taking = Take(read);
    if (taking.whole && steps_.read) steps_.read();
    if (!taking.picture) continue;

    if (const double wait = WaitBeforeRequest(); wait > 0) co_await WaitUnscaled(wait);
    CountRequest();
    const std::string url = *taking.picture;
    const std::shared_ptr<Download> download = downloads->Get(url, DownloadLimits::Picture());
    co_await download->Finished();
    std::string why = download->error();
    std::shared_ptr<Texture> picture = why.empty() ? Texture::FromBytes(download->body(), &why) : nullptr;
    if (!picture) {
      Log(name_ + " ERROR: cannot show the picture " + url + ": " + why);
      continue;
    }
    picture_ = std::move(picture);
    if (steps_.pictured) steps_.pictured(picture_);
  } while (again_);
}

PromoFetch::Taking PromoFetch::Take(const PromoFeed& feed) {
  if (feed.count) fields_.countAds = *feed.count;
  if (feed.badCount) return {};
  if (feed.cut)
    Log(name_ + ": the feed lists more than " + std::to_string(kMaxPromoGames) + " games; the rest are left out");
  // Moves even when no game has the new position, so such a feed still uses up a turn.
  AdvanceRotation(fields_.pickGame, fields_.countAds);

  const Device* device = Device::Of(owner_.world());
  Taking taking;
  taking.whole = !feed.badGame;
  bool own = false;
  for (const PromoGame& game : feed.games) {
    if (game.id != fields_.pickGame) continue;
    if (game.children == 3 && device && game.link.find(device->identifier()) != std::string::npos) {
      own = true;  // never shown: the next game is fetched instead
      continue;
    }
    // A game that lacks a child leaves what it has and ends the reading there.
    std::string* into[] = {&fields_.promoText, &fields_.thumbURL, &fields_.link};
    const std::string* from[] = {&game.promoText, &game.thumbURL, &game.link};
    for (int i = 0; i < game.children; ++i) *into[i] = *from[i];
    if (game.children < 3) {
      taking.whole = false;
      break;
    }
    // Dropped now, so that picture() does not pair the old picture with the new fields; it stays
    // null if the download fails.
    picture_.reset();
    if (steps_.taken) steps_.taken();
    taking.picture = game.thumbURL;
  }
  if (own) {
    Log(ownGameLine_);
    if (FetchAgain(passed_, fields_.countAds)) {
      ++passed_;
      again_ = true;
    } else {
      Log("no ads available");
    }
  }
  return taking;
}

double PromoFetch::WaitBeforeRequest() {
  const int64_t now = owner_.world().time().unscaledTimeUs();
  // The slot at next_ holds the oldest of the last twenty starts. If that was at 10 s and it is
  // now 45 s, the wait is 10 + 60 - 45 = 25 s.
  const int64_t wait = requests_[next_] + kMinuteUs - now;
  if (wait <= 0) return 0;
  Log(name_ + ": " + std::to_string(kPromoRequestsPerMinute) + " requests within a minute; the next waits " +
      std::to_string((wait + 999'999) / 1'000'000) + " s");
  return wait * 1e-6;
}

void PromoFetch::CountRequest() {
  requests_[next_] = owner_.world().time().unscaledTimeUs();
  next_ = (next_ + 1) % requests_.size();
}

}  // namespace cw
