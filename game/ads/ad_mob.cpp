/*
 * Each request creates an ad unit through `services`, keeps it in its member and starts loading
 * it; the show and hide calls then act on whatever that member holds. Without `services` a request
 * does nothing and leaves the member as it was. The banner and the native ad report back through
 * handlers bound to this object, while the interstitials are polled with IsLoaded when they are to
 * be shown.
 */
#include "game/ads/ad_mob.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"

namespace cw {

// Outside debug builds the device list stays as AdRequest creates it. The flag only swaps
// `iphone5` and `lgg3b` in sixth and seventh place.
AdRequest AdMob::BuildRequest(bool iphone5First) const {
  AdRequest r;
  r.childSafety = childSafety;
  if (Device::isDebugBuild()) {
    if (iphone5First)
      r.testDevices = {note5, lgg2, s6, tab, lgg3, iphone5, lgg3b, ipad};
    else
      r.testDevices = {note5, lgg2, s6, tab, lgg3, lgg3b, iphone5, ipad};
  }
  return r;
}

void AdMob::AttachHandlers(AdView& view, bool native) {
  using namespace std::placeholders;
  // The bound handlers keep a plain `this`, so this object must neither move nor be destroyed
  // while the view can still raise events.
  view.OnAdLoaded = std::bind(native ? &AdMob::HandleOnAdLoadedNative : &AdMob::HandleOnAdLoaded, this, _1, _2);
  view.OnAdFailedToLoad = std::bind(&AdMob::HandleOnAdFailedToLoad, this, _1, _2);
  view.OnAdOpening = std::bind(&AdMob::HandleOnAdOpened, this, _1, _2);
  view.OnAdClosed = std::bind(&AdMob::HandleOnAdClosed, this, _1, _2);
  view.OnAdLeavingApplication = std::bind(&AdMob::HandleOnAdLeavingApplication, this, _1, _2);
}

void AdMob::RequestBanner(const std::string& adID, AdSize adSize, AdAnchor adPosition) {
  if (!services) return;
  bannerView = services->mobileAds().CreateBanner(adID, adSize, adPosition);
  const AdRequest request = BuildRequest();
  // Handlers go on before LoadAd, so an event raised during the load already finds them.
  AttachHandlers(*bannerView, false);
  bannerView->LoadAd(request);
}

void AdMob::ShowAdmobBanner() {
  if (bannerView) bannerView->Show();
}

void AdMob::HideAdmobBanner() {
  if (bannerView) bannerView->Hide();
}

void AdMob::RequestNativeExpressAdView(const std::string& adID, AdAnchor adPosition) {
  if (!services) return;
  const AdSize size{360, 320, false};
  nativeExpressAdView = services->mobileAds().CreateNativeExpress(adID, size, adPosition);
  const AdRequest request = BuildRequest();
  AttachHandlers(*nativeExpressAdView, true);
  nativeExpressAdView->LoadAd(request);
}

void AdMob::ShowAdmobNative() {
  if (nativeExpressAdView) nativeExpressAdView->Show();
}

void AdMob::HideAdmobNative() {
  if (nativeExpressAdView) nativeExpressAdView->Hide();
}

void AdMob::RequestInterstitial(const std::string& adUnitId) {
  if (!services) return;
  // A new request drops this object's hold on the previous interstitial, even one that had loaded
  // and was not shown.
  interstitial = services->mobileAds().CreateInterstitial(adUnitId);
  interstitial->LoadAd(BuildRequest(true));
}

bool AdMob::ShowInterstitial() {
  if (!interstitial || !interstitial->IsLoaded()) return false;
  interstitial->Show();
  return true;
}

void AdMob::RequestHouseInterstitial(const std::string& adUnitId) {
  if (!services) return;
  houseInterstitial = services->mobileAds().CreateInterstitial(adUnitId);
  houseInterstitial->LoadAd(BuildRequest());
}

bool AdMob::ShowHouseInterstitial() {
  // False covers both a unit never requested and one still loading, so the caller can tell that
  // nothing appeared.
  if (!houseInterstitial || !houseInterstitial->IsLoaded()) return false;
  houseInterstitial->Show();
  return true;
}

void AdMob::HandleOnAdLoaded(AdView&, const AdEventArgs&) {
  Log("OnAdLoaded event received.");
}

void AdMob::HandleOnAdLoadedNative(AdView&, const AdEventArgs&) {
  Log("OnAdLoaded event received.");
  // The flag is read when the ad arrives, so changing it after the request still takes effect.
  if (hideNative) HideAdmobNative();
}

void AdMob::HandleOnAdFailedToLoad(AdView&, const AdEventArgs& args) {
  Log("Interstitial Failed to load: " + args.message);
}

void AdMob::HandleOnAdOpened(AdView&, const AdEventArgs&) {
  Log("HandleAdOpened event received");
}

void AdMob::HandleOnAdClosed(AdView&, const AdEventArgs&) {
  Log("HandleAdClosed event received");
}

void AdMob::HandleOnAdLeavingApplication(AdView&, const AdEventArgs&) {
  Log("HandleAdLeftApplication event received");
}

}  // namespace cw
