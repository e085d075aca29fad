#pragma once
// Stand-in for the AppLovin service: one interstitial preloaded at a time, events sent as text to
// a receiver object by name ("DISPLAYEDINTER", "HIDDENINTER", "LOADEDINTER", "LOADINTERFAILED").
#include <string>

#include "engine/adservices/ad_services.h"

namespace cw {

class AppLovin {
 public:
  explicit AppLovin(AdServices& services) : services_(services) {}
  void Initialize(const ChildSafety& safety);
  // The object (found by name) whose operation "onAppLovinEventReceived" gets the events.
  void SetEventReceiver(const std::string& objectName) { receiver_ = objectName; }
  // Starts loading an interstitial; returns at once.
  void PreloadInterstitial();
  bool HasPreloadedInterstitial() const { return preloaded_; }
  // Shows the preloaded interstitial; returns at once.
  void ShowInterstitial();
  int preloadRequests() const { return preloadRequests_; }

 private:
  void Send(const std::string& event);
  AdServices& services_;
  std::string receiver_;
  bool initialized_ = false;
  bool preloaded_ = false;
  int preloadRequests_ = 0;
};

}  // namespace cw
