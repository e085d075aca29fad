/*
 * Preload and show calls return at once and report back through text events sent to one named
 * receiver on a later frame, with a single flag linking the two.
 */
#include "engine/adservices/applovin.h"

#include "engine/core/log.h"

namespace cw {

void AppLovin::Initialize(const ChildSafety& safety) {
  if (initialized_) return;
  initialized_ = true;
  Logf("test ads: AppLovin started: {}", safety.Describe());
}

void AppLovin::PreloadInterstitial() {
  ++preloadRequests_;
  switch (services_.mode()) {
    case AdsMode::Ready:
      services_.After(services_.loadDelay(), [this] {
        preloaded_ = true;
        Send("LOADEDINTER");
      });
      break;
    case AdsMode::Fail:
      services_.After(services_.loadDelay(), [this] { Send("LOADINTERFAILED"); });
      break;
    case AdsMode::None:
      break;
  }
}

void AppLovin::ShowInterstitial() {
  if (!preloaded_) return;
  // A refused open keeps the preloaded ad, so a later call can still show it.
  if (!services_.OpenFullScreen("AppLovin interstitial", [this] { Send("HIDDENINTER"); })) return;
  preloaded_ = false;
  Send("DISPLAYEDINTER");
}

void AppLovin::Send(const std::string& event) {
  // Delivered on the next frame, as the plugin's callbacks are.
  services_.After(0, [this, event] {
    // The receiver is read at delivery, so a name set after the call still gets the event.
    if (!receiver_.empty())
      Registry::SendMessage(services_.world(), receiver_, "onAppLovinEventReceived", OpArg{event});
  });
}

}  // namespace cw
