/*
 * Models banner, native and interstitial units whose loads finish later through the services'
 * timers. A load records and logs its request, then queues a callback according to the current
 * mode; the callback updates the unit's flags and, for a view, redraws its strip and raises its
 * event. The callbacks hold weak pointers, so units must be owned by a shared_ptr, as the factory
 * methods at the end ensure, and a unit dropped before its load finishes is skipped.
 */
#include "engine/adservices/mobile_ads.h"

#include "engine/core/log.h"

namespace cw {

namespace {

void LogRequest(const char* what, const std::string& unitId, const AdRequest& r) {
  Logf("test ads: AdMob {} request for {}: {}, {} test devices", what, unitId, r.childSafety.Describe(),
       r.testDevices.size());
}

}  // namespace

AdView::AdView(AdServices& services, Kind kind, std::string unitId, AdSize size, AdAnchor anchor)
    : services_(services),
      kind_(kind),
      unitId_(std::move(unitId)),
      size_(size),
      anchor_(anchor),
      id_(services.NextUnitId()),
      // A loaded native ad shows itself; the banner waits for its first Show.
      shown_(kind == Kind::NativeExpress) {}

AdView::~AdView() {
  services_.HideStrip(id_);
}

void AdView::LoadAd(const AdRequest& request) {
  request_ = request;
  services_.mobileAds().Record(request);
  LogRequest(kind_ == Kind::Banner ? "banner" : "native", unitId_, request);
  std::weak_ptr<AdView> self = weak_from_this();
  switch (services_.mode()) {
    case AdsMode::Ready:
      services_.After(services_.loadDelay(), [self] {
        if (auto v = self.lock()) {
          v->loaded_ = true;
          // Drawn before the handler runs, so a handler that calls Hide has the last word.
          v->Redraw();
          if (v->OnAdLoaded) v->OnAdLoaded(*v, {});
        }
      });
      break;
    case AdsMode::Fail:
      services_.After(services_.loadDelay(), [self] {
        if (auto v = self.lock())
          if (v->OnAdFailedToLoad) v->OnAdFailedToLoad(*v, {"No fill (test ads set to fail)"});
      });
      break;
    case AdsMode::None:
      break;  // never answers, as with no network
  }
}

void AdView::Show() {
  shown_ = true;
  Redraw();
}

void AdView::Hide() {
  shown_ = false;
  Redraw();
}

// Both flags must hold, so a Show before the load finishes draws nothing yet and the load's own
// redraw brings the strip up.
void AdView::Redraw() {
  if (visible())
    services_.ShowStrip(id_, kind_ == Kind::Banner ? "Test ad: banner" : "Test ad: native", size_, anchor_);
  else
    services_.HideStrip(id_);
}

InterstitialAd::InterstitialAd(AdServices& services, std::string unitId)
    : services_(services), unitId_(std::move(unitId)) {}

void InterstitialAd::LoadAd(const AdRequest& request) {
  request_ = request;
  services_.mobileAds().Record(request);
  LogRequest("interstitial", unitId_, request);
  if (services_.mode() != AdsMode::Ready) return;  // a failed interstitial load reports nothing
  std::weak_ptr<InterstitialAd> self = weak_from_this();
  services_.After(services_.loadDelay(), [self] {
    // If the ad was shown while a second load was pending, that load leaves it unloaded, since a
    // unit opens once.
    if (auto i = self.lock()) i->loaded_ = !i->shown_;
  });
}

void InterstitialAd::Show() {
  if (!loaded_ || shown_) return;
  // A refusal leaves loaded_ set, so Show can be tried again.
  if (!services_.OpenFullScreen("AdMob interstitial " + unitId_, {})) return;
  shown_ = true;
  loaded_ = false;
}

std::shared_ptr<AdView> MobileAds::CreateBanner(const std::string& unitId, AdSize size, AdAnchor anchor) {
  return std::make_shared<AdView>(services_, AdView::Kind::Banner, unitId, size, anchor);
}

std::shared_ptr<AdView> MobileAds::CreateNativeExpress(const std::string& unitId, AdSize size, AdAnchor anchor) {
  return std::make_shared<AdView>(services_, AdView::Kind::NativeExpress, unitId, size, anchor);
}

std::shared_ptr<InterstitialAd> MobileAds::CreateInterstitial(const std::string& unitId) {
  return std::make_shared<InterstitialAd>(services_, unitId);
}

}  // namespace cw
