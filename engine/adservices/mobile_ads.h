#pragma once
// Stand-in for the mobile ads service (AdMob): banner and native express views and interstitials,
// loaded from ad requests that carry the audience settings and, in debug builds, test devices.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/adservices/ad_services.h"

namespace cw {

// One ad request.
struct AdRequest {
  std::vector<std::string> testDevices;
  ChildSafety childSafety;
};

// What an ad event carries: the failure message for a failed load, else nothing.
struct AdEventArgs {
  std::string message;
};

// A banner or native express view.
class AdView : public std::enable_shared_from_this<AdView> {
 public:
  enum class Kind { Banner, NativeExpress };
  using Handler = std::function<void(AdView& sender, const AdEventArgs& args)>;
  AdView(AdServices& services, Kind kind, std::string unitId, AdSize size, AdAnchor anchor);
  ~AdView();

  // Starts loading; returns at once. A loaded view shows itself until hidden.
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  bool loaded() const { return loaded_; }
  bool visible() const { return loaded_ && shown_; }
  const std::string& unitId() const { return unitId_; }
  // The last request loaded into the view.
  const AdRequest& lastRequest() const { return request_; }

  Handler OnAdLoaded, OnAdFailedToLoad, OnAdOpening, OnAdClosed, OnAdLeavingApplication;

 private:
  void Redraw();
  AdServices& services_;
  Kind kind_;
  std::string unitId_;
  AdSize size_;
  AdAnchor anchor_;
  int id_;
  AdRequest request_;
  bool loaded_ = false;
  bool shown_ = true;
};

// A full-screen interstitial unit, shown once after it has loaded.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  InterstitialAd(AdServices& services, std::string unitId);
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  // Opens the ad if it has loaded; returns at once.
  void Show();
  const std::string& unitId() const { return unitId_; }
  const AdRequest& lastRequest() const { return request_; }

 private:
  AdServices& services_;
  std::string unitId_;
  AdRequest request_;
  bool loaded_ = false;
  bool shown_ = false;
};

class MobileAds {
 public:
  explicit MobileAds(AdServices& services) : services_(services) {}
  std::shared_ptr<AdView> CreateBanner(const std::string& unitId, AdSize size, AdAnchor anchor);
  std::shared_ptr<AdView> CreateNativeExpress(const std::string& unitId, AdSize size, AdAnchor anchor);
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId);
  // Every request loaded so far, in order (tests check what was asked for).
  const std::vector<AdRequest>& requests() const { return requests_; }
  void Record(const AdRequest& r) { requests_.push_back(r); }

 private:
  AdServices& services_;
  std::vector<AdRequest> requests_;
};

}  // namespace cw
