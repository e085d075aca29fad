/*
 * Carries out the game's requests to the platform and keeps what was asked, so headless runs can
 * still report it. Keeping the screen awake goes through SDL and, in the browser, the page as
 * well. Addresses are checked first, then recorded, then handed to the opener program or a new
 * tab.
 */
#include "engine/platform/device.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "engine/core/log.h"
#include "engine/platform/address_check.h"
#include "engine/platform/open_url.h"
#include "engine/platform/sdl_library.h"

namespace cw {

#ifdef __EMSCRIPTEN__
namespace {

// A new tab that cannot reach back into the game's page; its address is a checked http(s) or
// store address.
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });
// The page holds a screen wake lock while asked to (web/shell.js).
EM_JS(void, KeepPageAwake, (bool on), {
  if (Module.keepAwake) Module.keepAwake(on);
});

}  // namespace
#endif

// Matches exactly, including case; on false, out keeps its former value.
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
  // Reached for Other, and for a value outside the enum.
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
  // Stored before the window check, so keepAwake() reports the request even when there is no
  // screen to act on.
  keepAwake_ = on;
  const SdlLibrary* sdl = SdlIfOpen();
  if (!sdl || sdl->WasInit(SDL_INIT_VIDEO) == 0) return;  // no window: nothing can dim
#ifdef __EMSCRIPTEN__
  KeepPageAwake(on);
#endif
  if (on)
    sdl->DisableScreenSaver();
  else
    sdl->EnableScreenSaver();
}

void Device::ShowBusyIndicator() {
  // Logs only on the change from hidden to shown; repeated calls add no lines.
  if (!busy_) Log("busy indicator shown");
  busy_ = true;
}

bool Device::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    // An empty fault here means the address is well formed but of a kind that is not opened, so
    // the log names the accepted kinds instead.
    const std::string fault = AddressFault(url);
    Logf("open url refused ({}): {}", fault.empty() ? "only http, https, market: and itms-apps: addresses" : fault,
         url);
    return false;
  }
  // Recorded before any launch, so lastOpenedUrl() holds the address even when the opener is empty
  // or fails to start.
  lastUrl_ = std::string(url);
  Logf("open url: {}", url);
  if (settings_.opener.empty()) return true;
#ifdef __EMSCRIPTEN__
  OpenInNewTab(lastUrl_.c_str());
#else
  std::string error;
  if (SpawnDetached({settings_.opener, lastUrl_}, &error) < 0) {
    Logf("open url failed: {}", error);
    return false;
  }
#endif
  return true;
}

}  // namespace cw
