#pragma once
// Facts about the running application and the device, and the few things the game asks of it:
// quitting, keeping the screen awake, the busy indicator and opening addresses.
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace cw {

enum class Platform { Android, IOS, Other };

// "android", "ios" or "other"; false for anything else.
bool ParsePlatform(std::string_view name, Platform& out);
const char* PlatformName(Platform p);

class Device : public Subsystem {
 public:
  struct Settings {
    std::string identifier = "com.castlewright.game";
    Platform platform = Platform::Other;
    // Program addresses are handed to; empty records and logs them only (headless and test runs).
    // In the browser any program opens them in a new tab.
    std::string opener;
  };

  Device(World& world, Settings settings) : world_(world), settings_(std::move(settings)) {}
  // The device of `world` (nullptr when the platform is not installed).
  static Device* Of(const World& world) { return world.Get<Device>(); }

  // The application identifier (a setting).
  const std::string& identifier() const { return settings_.identifier; }
  void SetIdentifier(std::string id) { settings_.identifier = std::move(id); }
  Platform platform() const { return settings_.platform; }
  // Built with debugging on (a Debug build).
  static bool isDebugBuild();

  // Ends the game after this frame.
  void Quit() { world_.RequestQuit(); }

  // Keeps the screen from dimming and locking (in a window build); remembered either way.
  void SetKeepAwake(bool on);
  bool keepAwake() const { return keepAwake_; }

  // The busy indicator: a spinner over everything, hidden again when the next scene has loaded.
  void ShowBusyIndicator();
  void HideBusyIndicator() { busy_ = false; }
  bool busyIndicatorShown() const { return busy_; }

  // Opens an http, https, market: or itms-apps: address in the browser or store app; refuses any
  // other with a log line. Logs "open url: ADDRESS" and remembers it.
  bool OpenURL(std::string_view url);
  const std::string& lastOpenedUrl() const { return lastUrl_; }
  // Where addresses go (see Settings::opener).
  void SetOpener(std::string program) { settings_.opener = std::move(program); }

  void OnSceneLoaded() override { HideBusyIndicator(); }

 private:
  World& world_;
  Settings settings_;
  bool keepAwake_ = false;
  bool busy_ = false;
  std::string lastUrl_;
};

}  // namespace cw
