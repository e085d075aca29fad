#include "engine/core/log.h"
#include "engine/platform/audio_source.h"
#include "engine/platform/audio_system.h"
#include "engine/platform/device.h"
#include "engine/platform/downloads.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/install.h"

namespace cw {
namespace {

Platform ThisMachine() {
#if defined(__ANDROID__)
  return Platform::Android;
#elif defined(__APPLE__) && defined(CW_IOS)
  return Platform::IOS;
#else
  return Platform::Other;
#endif
}

}  // namespace

void RegisterPlatformComponents() {
  Registry::Add<AudioSource>("AudioSource");
}

void InstallPlatform(World& world, const EngineOptions& options) {
  // First, so that every later subsystem reads this frame's events.
  world.AddSubsystem<EventPump>(world, !options.headless);
  Device::Settings device;
  device.platform = ThisMachine();
  if (!options.platform.empty() && !ParsePlatform(options.platform, device.platform))
    Warn("unknown platform '" + options.platform + "' (android, ios or other); using this machine's");
  // Headless and test runs record addresses instead of opening a browser.
  if (!options.headless) device.opener = "xdg-open";
  world.AddSubsystem<Device>(world, device);
  world.AddSubsystem<AudioSystem>(world, !options.headless);
  world.AddSubsystem<Downloads>();
}

}  // namespace cw
