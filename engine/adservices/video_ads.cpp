/*
 * Keeps one ready flag per placement and cycles it: preparing clears the flag and sets it after
 * the load delay, showing spends it, and closing the ad prepares the placement again.
 */
#include "engine/adservices/video_ads.h"

#include "engine/core/log.h"

namespace cw {

namespace {

const char* const kRewardedPlacement = "rewardedVideo";

}  // namespace

void VideoAds::Initialize(const std::string& gameId, const ChildSafety& safety) {
  if (initialized_) return;
  initialized_ = true;
  gameId_ = gameId;
  Logf("test ads: video ads started for game {}: {}", gameId, safety.Describe());
  Prepare("");
  Prepare(kRewardedPlacement);
}

void VideoAds::Prepare(const std::string& placement) {
  ready_[placement] = false;
  // In the other modes the flag stays false, so Show reports Failed.
  if (services_.mode() != AdsMode::Ready) return;
  services_.After(services_.loadDelay(), [this, placement] { ready_[placement] = true; });
}

bool VideoAds::IsReady(const std::string& placement) const {
  auto it = ready_.find(placement);
  return it != ready_.end() && it->second;
}

void VideoAds::Show(const std::string& placement, std::function<void(ShowResult)> onResult) {
  const bool rewarded = placement == kRewardedPlacement;
  auto closed = [this, placement, rewarded, onResult] {
    if (onResult) onResult(rewarded ? resultOnClose_ : ShowResult::Finished);
    // Runs after the result handler, so a Show of the same placement from inside that handler
    // finds nothing ready and fails.
    Prepare(placement);
  };
  if (!IsReady(placement) ||
      !services_.OpenFullScreen(rewarded ? "Rewarded video ad" : "Video ad " + gameId_, closed)) {
    if (onResult) onResult(ShowResult::Failed);
    return;
  }
  ready_[placement] = false;
}

}  // namespace cw
