#include "engine/platform/device.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/address_check.h"
#include "engine/platform/open_url.h"

namespace cw {

bool ParsePlatform(std::string_view name, Platform& out) {
  if (name == "android")
    out = Platform::Android;
  else if (name == "ios")
    out = Platform::IOS;
  else if (name == "other")
    out = Platform::Other;
  else
    return false;
  return true;
}

const char* PlatformName(Platform p) {
  switch (p) {
    case Platform::Android:
      return "android";
    case Platform::IOS:
      return "ios";
    case Platform::Other:
      break;
  }
  return "other";
}

bool Device::isDebugBuild() {
#ifdef CW_DEBUG_BUILD
  return true;
#else
  return false;
#endif
}

void Device::SetKeepAwake(bool on) {
  keepAwake_ = on;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // no window: nothing can dim
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void Device::ShowBusyIndicator() {
  if (!busy_) Log("busy indicator shown");
  busy_ = true;
}

bool Device::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    const std::string fault = AddressFault(url);
    Logf("open url refused ({}): {}", fault.empty() ? "only http, https, market: and itms-apps: addresses" : fault,
         url);
    return false;
  }
  lastUrl_ = std::string(url);
  Logf("open url: {}", url);
  if (settings_.opener.empty()) return true;
  std::string error;
  if (SpawnDetached({settings_.opener, lastUrl_}, &error) < 0) {
    Logf("open url failed: {}", error);
    return false;
  }
  return true;
}

}  // namespace cw
