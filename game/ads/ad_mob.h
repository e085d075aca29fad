#pragma once
// The AdMob adapter: the banner, the native express ad and the two interstitial units, each
// loaded from a request that carries the audience settings (and test devices in debug builds).
#include <memory>
#include <string>

#include "engine/adservices/mobile_ads.h"

namespace cw {

class AdMob {
 public:
  std::shared_ptr<AdView> bannerView;
  std::shared_ptr<AdView> nativeExpressAdView;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<InterstitialAd> houseInterstitial;
  bool hideNative = false;  // hide the native ad as soon as it has loaded
  // Test devices of the development builds, as the ads service prints their hashes.
  std::string note5 = "3F0A1D2C4B5E6F708192A3B4C5D6E7F8";
  std::string lgg2 = "9E8D7C6B5A4F3E2D1C0B9A8F7E6D5C4B";
  std::string s6 = "a1b2c3d4e5f60718293a4b5c6d7e8f901";
  std::string tab = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
  std::string lgg3 = "5A5B5C5D5E5F60616263646566676869";
  std::string lgg3b = "C0C1C2C3C4C5C6C7C8C9CACBCCCDCECF";
  std::string iphone5 = "d0d1d2d3d4d5d6d7d8d9dadbdcdddedf";
  std::string ipad = "e0e1e2e3e4e5e6e7e8e9eaebecedeeef";

  // Where the units come from, and what every request says about the audience (set by the module).
  AdServices* services = nullptr;
  ChildSafety childSafety;

  void RequestBanner(const std::string& adID, AdSize adSize, AdAnchor adPosition);
  void ShowAdmobBanner();
  void HideAdmobBanner();
  void RequestNativeExpressAdView(const std::string& adID, AdAnchor adPosition);
  void ShowAdmobNative();
  void HideAdmobNative();
  void RequestInterstitial(const std::string& adUnitId);
  // Shows the interstitial if it has loaded; true when it was shown.
  bool ShowInterstitial();
  void RequestHouseInterstitial(const std::string& adUnitId);
  bool ShowHouseInterstitial();

  // Events of the banner and the native ad.
  void HandleOnAdLoaded(AdView& sender, const AdEventArgs& args);
  void HandleOnAdLoadedNative(AdView& sender, const AdEventArgs& args);
  void HandleOnAdFailedToLoad(AdView& sender, const AdEventArgs& args);
  void HandleOnAdOpened(AdView& sender, const AdEventArgs& args);
  void HandleOnAdClosed(AdView& sender, const AdEventArgs& args);
  void HandleOnAdLeavingApplication(AdView& sender, const AdEventArgs& args);

 private:
  // A new request; `iphone5First` keeps the interstitial's own order of the test devices.
  AdRequest BuildRequest(bool iphone5First = false) const;
  void AttachHandlers(AdView& view, bool native);
};

}  // namespace cw
