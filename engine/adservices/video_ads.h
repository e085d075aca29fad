#pragma once
// Stand-in for the video ad service: ads ready per placement once the service has prepared them,
// shown full screen, with a result for rewarded placements.
#include <functional>
#include <map>
#include <string>

#include "engine/adservices/ad_services.h"

namespace cw {

enum class ShowResult { Failed, Skipped, Finished };

class VideoAds {
 public:
  explicit VideoAds(AdServices& services) : services_(services) {}
  // Starts the service for a game; it prepares every placement by itself from then on.
  void Initialize(const std::string& gameId, const ChildSafety& safety);
  bool isInitialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  // An ad is ready on that placement ("" is the default placement).
  bool IsReady(const std::string& placement = "") const;
  // Shows the placement's ad; `onResult` gets the outcome when it is closed (Failed at once when
  // nothing is ready).
  void Show(const std::string& placement = "", std::function<void(ShowResult)> onResult = {});
  // The outcome a closed rewarded ad reports (Finished unless a test says otherwise).
  void SetResultOnClose(ShowResult r) { resultOnClose_ = r; }

 private:
  void Prepare(const std::string& placement);
  AdServices& services_;
  std::string gameId_;
  bool initialized_ = false;
  std::map<std::string, bool> ready_;
  ShowResult resultOnClose_ = ShowResult::Finished;
};

}  // namespace cw
