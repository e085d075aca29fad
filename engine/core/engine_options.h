#pragma once
// What the app asks of the engine areas when it installs them into a world.
#include <string>

namespace cw {

// How the local ad stand-ins answer: always ready, never ready, or failing every load.
enum class AdsMode { Ready, None, Fail };

struct EngineOptions {
  bool headless = true;  // no window; frames advance by a fixed time
  bool render = false;   // draw frames (a window, or offscreen when headless, for screenshots)
  std::string platform;  // "android", "ios" or "other"; empty: this machine's
  std::string quality;   // render quality "low", "medium" or "high"; empty or "auto": from the GPU
  AdsMode ads = AdsMode::None;
};

}  // namespace cw
