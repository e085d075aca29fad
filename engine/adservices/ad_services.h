#pragma once
// Local stand-ins for the outside ad services (the mobile ads service, the video ad service,
// AppLovin) and the analytics back end. They keep the contracts the game relies on: units load
// after a delay on unscaled time, a readiness test, a show call that returns at once, events and
// a rewarded result; and they draw what they show, so screenshots say where ads appear. A shown
// full-screen ad holds the game (its time and sound) until its close button is tapped; the game's
// own pause is left as it is, so closing returns to whatever the game is doing by then.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_options.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace cw {

class AnalyticsApp;
class AppLovin;
class MobileAds;
class VideoAds;

// Where a banner or native ad sits on the screen.
enum class AdAnchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// An ad's size in density-independent points; a smart size spans the screen's width.
struct AdSize {
  int width = 320;
  int height = 50;
  bool smart = false;
};

// What every ad request says about its audience: on by default, as a children's app needs.
struct ChildSafety {
  bool childDirected = true;             // child-directed treatment
  std::string maxAdContentRating = "G";  // the highest content rating an ad may carry
  bool useAdvertisingId = false;         // never read or send the device's advertising identifier
  // "child-directed on, max content rating G, advertising id off", for the stand-ins' log lines.
  std::string Describe() const;
};

class AdServices : public Subsystem {
 public:
  AdServices(World& world, AdsMode mode);
  ~AdServices() override;
  // The ad services of `world` (nullptr when they are not installed).
  static AdServices* Of(World& world) { return world.Get<AdServices>(); }

  // How the stand-ins answer from now on (tests set it; --ads chooses it for a run).
  void SetMode(AdsMode mode) { mode_ = mode; }
  AdsMode mode() const { return mode_; }
  // Unscaled seconds a unit takes to load.
  void SetLoadDelay(double seconds) { loadDelay_ = seconds; }
  double loadDelay() const { return loadDelay_; }

  MobileAds& mobileAds() { return *mobileAds_; }
  VideoAds& videoAds() { return *videoAds_; }
  AppLovin& appLovin() { return *appLovin_; }
  AnalyticsApp& analytics() { return *analytics_; }

  // ---- used by the stand-ins ----
  World& world() { return world_; }
  // Runs `fn` once `seconds` of unscaled time have passed (checked once a frame).
  void After(double seconds, std::function<void()> fn);
  // Draws a banner-like strip for ad `id` (a unit's own number), or removes it.
  void ShowStrip(int id, const std::string& label, AdSize size, AdAnchor anchor);
  void HideStrip(int id);
  bool stripShown(int id) const;
  // Opens the full-screen test card next frame; `onClosed` runs when its close button is tapped.
  // False while another full-screen ad is open or queued.
  bool OpenFullScreen(const std::string& label, std::function<void()> onClosed);
  // A full-screen ad is open or opens next frame.
  bool fullScreenOpen() const { return fullScreen_ != nullptr; }
  // Closes the card (or the one about to open) as its close button does.
  void CloseFullScreen();
  // A new unit number.
  int NextUnitId() { return ++lastUnitId_; }

  void OnTweens() override;

 private:
  struct Timer {
    int64_t dueUs;
    std::function<void()> fn;
  };
  struct FullScreen {
    std::string label;
    std::function<void()> onClosed;
    std::optional<TimeHold> hold;  // from the frame the card opens
  };
  GameObject& Overlay();
  GameObject* StripObject(int id);

  World& world_;
  AdsMode mode_;
  double loadDelay_ = 1.0;
  int lastUnitId_ = 0;
  std::vector<Timer> timers_;
  std::unique_ptr<FullScreen> fullScreen_;
  Ref<GameObject> overlay_;
  Ref<GameObject> card_;
  std::vector<std::pair<int, Ref<GameObject>>> strips_;
  std::unique_ptr<MobileAds> mobileAds_;
  std::unique_ptr<VideoAds> videoAds_;
  std::unique_ptr<AppLovin> appLovin_;
  std::unique_ptr<AnalyticsApp> analytics_;
};

}  // namespace cw

CW_ENUM_NAMES(cw::AdAnchor, "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center");
