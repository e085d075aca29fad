#pragma once
// Settings of this run given on the command line, read by later code: the promo feed address, how
// the ad stand-ins behave and whether the grown-up gate asks.
#include <optional>
#include <string>

namespace cw {

// How the local ad stand-ins answer: always ready, never ready, or failing every load.
enum class AdsMode { Ready, None, Fail };

struct LaunchSettings {
  std::string promoFeed;  // replaces the scene's promo feed address when not empty
  AdsMode ads = AdsMode::None;
  std::optional<bool> grownUpGate;  // replaces the stored setting when given
};

// This run's settings; the boot fills them in before the first scene loads.
inline LaunchSettings& Launch() {
  static LaunchSettings settings;
  return settings;
}

}  // namespace cw
