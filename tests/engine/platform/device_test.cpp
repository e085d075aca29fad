/*
 * Checks what the Device does for the game: opening addresses, the busy indicator, the platform
 * facts and the requests to stay awake or quit. Addresses go through a table of accepted and
 * refused ones, then through a fake opener script that records its arguments, which shows what the
 * opener process receives. The opener runs in a process of its own, so those tests poll the file
 * system for its effect. The remaining tests install the platform into a World or build a Device
 * directly.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/install.h"
#include "engine/platform/open_url.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

TEST(OpenUrl, OnlyBrowserAndStoreAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  // A const char* ends at its first NUL, so the address with an embedded one cannot be in this
  // table and is tested on its own below.
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.castlewright.game", true},
      {"http://example.com", true},
      {"market://details?id=com.castlewright.game", true},
      {"itms-apps://itunes.apple.com/app/id1", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"http:example.com", false},
      {"http:///", false},
      {"https://?q=1", false},
      {"https://example.com\n--new-window", false},
      {"https://example.com\r", false},
      {"market://details?id=a\tb", false},
      {"https://exa mple.com/", false},
      {"https://example.com/a b", false},
      {"https://[::1/", false},
      {"https://:443/", false},
      {"https://example.com:99999/", false},
      {"market:details?id=com.castlewright.game", false},
      {"/usr/bin/xterm", false},
      {"", false},
  };
  World world;
  Device device(world, {});
  // An embedded NUL would cut the address short for the opener.
  EXPECT_FALSE(device.OpenURL(std::string_view("https://example.com\0.evil", 25)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // A new capture for each case, so a message logged for an earlier address cannot satisfy this
    // one.
    LogCapture log;
    EXPECT_EQ(device.OpenURL(c.url), c.opened);
    if (c.opened) {
      EXPECT_TRUE(log.Contains(std::string("open url: ") + c.url));
      EXPECT_EQ(device.lastOpenedUrl(), c.url);
    } else {
      EXPECT_TRUE(log.Contains("open url refused"));
      // The opened cases come first, so lastOpenedUrl already holds an address when the empty one,
      // the last case, is compared with it.
      EXPECT_NE(device.lastOpenedUrl(), c.url);
    }
  }
}

// A stand-in for xdg-open that writes how many arguments it got and each one on its own line.
fs::path FakeOpener(const fs::path& dir) {
  // The script writes args.tmp and then renames it to args. A rename within one folder is atomic,
  // so once the test sees args, its content is complete.
  const fs::path script = dir / "fake-open";
  std::ofstream(script) << "#!/bin/sh\n{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \""
                        << (dir / "args.tmp").string() << "\"\nmv \"" << (dir / "args.tmp").string() << "\" \""
                        << (dir / "args").string() << "\"\n";
  // A file made by ofstream is not executable, and the opener could not be started without this.
  chmod(script.c_str(), 0755);
  return script;
}

TEST(OpenUrl, TheAddressIsOneArgumentAndNeverSeenByAShell) {
  const fs::path dir = fs::temp_directory_path() / ("cw_open_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The address tries three ways to make a shell run touch: after a semicolon, in $( ) and in
  // backticks. They would create the marker, the marker with 2 and the marker with 3, so a
  // leftover file tells which one ran.
  const std::string marker = (dir / "pwned").string();
  // A whole address holds no space; a shell would read ${IFS} as one.
  const std::string url = "https://example.com/a?q=1;touch${IFS}" + marker + ";$(touch${IFS}" + marker +
                          "2)&`touch${IFS}" + marker + "3`|'\"";
  World world;
  Device device(world, {});
  device.SetOpener(FakeOpener(dir).string());
  ASSERT_TRUE(device.OpenURL(url));
  // OpenURL does not wait for the opener to finish, so this polls for up to 500 x 10 ms = 5 s.
  for (int i = 0; i < 500 && !fs::exists(dir / "args"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(dir / "args")) << "the opener did not run";
  std::ifstream in(dir / "args");
  std::stringstream got;
  got << in.rdbuf();
  // The count 1 shows that the address was not split, and the line after it that no character was
  // changed or expanded.
  EXPECT_EQ(got.str(), "1\n" + url + "\n");
  for (const char* suffix : {"", "2", "3"})
    EXPECT_FALSE(fs::exists(marker + suffix)) << "a shell ran part of the address";
  fs::remove_all(dir);
}

TEST(OpenUrl, AFinishedOpenerIsCollected) {
  std::string error;
  // `true` exits at once, so what is left to wait for is the collection of the process.
  const int pid = SpawnDetached({"true"}, &error);
  ASSERT_GT(pid, 0) << error;
  // A zombie keeps its /proc entry until it is collected.
  const fs::path proc = "/proc/" + std::to_string(pid);
  for (int i = 0; i < 500 && fs::exists(proc); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(fs::exists(proc)) << "the finished opener is left a zombie";
}

TEST(Device, BusyIndicatorHidesWhenTheNextSceneHasLoaded) {
  const fs::path dir = fs::temp_directory_path() / ("cw_busy_" + std::to_string(getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "next.json") << R"({"objects": []})";
  World world(WorldOptions{dir.string()});
  EngineOptions options;
  InstallPlatform(world, options);
  Device* device = Device::Of(world);
  ASSERT_NE(device, nullptr);
  device->ShowBusyIndicator();
  // A frame without a scene load must leave the indicator up. Otherwise the check after the load
  // could pass just because a frame went by.
  world.Step();
  EXPECT_TRUE(device->busyIndicatorShown()) << "it stays up until a scene loads";
  ASSERT_TRUE(world.LoadScene("next"));
  world.Step();
  EXPECT_FALSE(device->busyIndicatorShown());
  fs::remove_all(dir);
}

TEST(Device, FactsAndRequests) {
  struct Case {
    const char* option;
    Platform platform;
  };
  // An empty name and an unknown one both give Platform::Other, but only the unknown one is
  // reported in the log.
  for (const Case c : {Case{"android", Platform::Android}, Case{"ios", Platform::IOS}, Case{"", Platform::Other},
                       Case{"windows", Platform::Other}}) {
    SCOPED_TRACE(c.option);
    World world;
    EngineOptions options;
    options.platform = c.option;
    // Opened before InstallPlatform so that a message logged during the install is caught.
    LogCapture log;
    InstallPlatform(world, options);
    Device& device = *Device::Of(world);
    EXPECT_EQ(device.platform(), c.platform);
    EXPECT_EQ(log.Contains("unknown platform"), std::string(c.option) == "windows");
    EXPECT_EQ(device.identifier(), "com.castlewright.game");
  }
  World world;
  Device device(world, {});
  device.SetKeepAwake(true);  // no window here: remembered all the same
  EXPECT_TRUE(device.keepAwake());
  device.Quit();
  EXPECT_TRUE(world.quitRequested());
#ifdef CW_DEBUG_BUILD
  EXPECT_TRUE(Device::isDebugBuild());
#else
  EXPECT_FALSE(Device::isDebugBuild());
#endif
}

}  // namespace
}  // namespace cw
