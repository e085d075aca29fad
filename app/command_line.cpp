/*
 * Turns an argument list into AppOptions with CLI11. Each option is bound to a field of the
 * caller's struct, and its check runs on the text before the field is written. The size is the
 * exception: it is held as text and split by ParseSize once parsing is done. Help, version and bad
 * input all leave the parser as exceptions, which are turned into exit codes at the end. Fields of
 * options not given stay untouched, so ReadLaunch can parse a script's options and then the
 * command line into one struct and let the later win.
 */
#include "app/command_line.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "app/number_text.h"
#include "app/script.h"
#include "engine/platform/address_check.h"
#include "game/core/mission.h"

namespace cw::app {
namespace {

// A whole number from 1 to 16384 with nothing before or after it.
bool ParseSide(std::string_view text, int& side) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, side);
  // All the text must be used up: "12px" stops at the p and fails, as do an empty side and a
  // number too big for an int.
  return ec == std::errc() && ptr == end && side >= 1 && side <= 16384;
}

// "1280x720" into width and height; false when it is not two sizes from 1 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x, so "1x2x3" leaves "2x3" as the height, which ParseSide refuses.
  const size_t x = text.find('x');
  int w = 0, h = 0;
  if (x == std::string::npos || !ParseSide(std::string_view(text).substr(0, x), w) ||
      !ParseSide(std::string_view(text).substr(x + 1), h))
    return false;
  // Written only when both sides are good, so a refused size leaves the caller's width and height
  // alone.
  width = w;
  height = h;
  return true;
}

// A number from `lo` to `hi` (whole when `whole`); the message says which of those it is not and
// what to give, `what`.
CLI::Validator Number(double lo, double hi, bool whole, const std::string& what) {
  // CLI11 takes an empty string as accepted and any other text as the error. The lambda outlives
  // this call, so it captures its limits and message by copy.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double v = 0;
        if (!ParseNumber(text, v)) return "'" + text + "' is not a number: give " + what;
        if (whole && v != std::floor(v)) return "'" + text + "' is not a whole number: give " + what;
        // Both ends are allowed: a range of 0 to 10 takes 0 and 10.
        if (v < lo || v > hi) return text + " is out of range: give " + what;
        return {};
      },
      "");
}

}  // namespace

std::optional<int> ParseCommandLine(const std::vector<std::string>& args, AppOptions& o, std::ostream& out,
                                    std::ostream& err, const std::string& source) {
  CLI::App app{"Castlewright: build and furnish a fairy-tale castle.", "castlewright"};
  app.set_version_flag("--version", std::string("castlewright ") + CW_VERSION);
  std::string size;
  app.add_flag("--headless", o.headless, "Run without a window, as fast as possible, on a fixed frame time");
  app.add_option("--data-dir", o.dataDir, "Folder of the preference store (default: $XDG_DATA_HOME/castlewright)")
      ->option_text("DIR");
  // The lowest level is 1, so 0 in the options can only mean that none was given, and the stored
  // level is kept.
  app.add_option("--level", o.level, "Store level N as the level to open, as picking it in the menu does")
      ->check(Number(1, kLevelCount, true, fmt::format("a level from 1 to {}", kLevelCount)))
      ->option_text("N");
  app.add_option("--scene", o.scene, "First scene to open (default: Start)")
      ->check([](const std::string& s) {
        // A slash is refused, so the option takes a bare scene name and not a path.
        return s.empty() || s.find('/') != std::string::npos ? std::string("a scene name from content/scenes")
                                                             : std::string();
      })
      ->option_text("NAME");
  app.add_option("--script", o.script, "Input script to play (see Scripted play in the README)")
      ->check(CLI::ExistingFile)
      ->option_text("FILE");
  app.add_option("--log", o.log, "Write every log line to FILE as <game seconds>TAB<text>")->option_text("FILE");
  // A negative value is refused here, so leaving the option out is the way to run without a limit.
  app.add_option("--quit-after", o.quitAfter, "Quit after this many game seconds (0: after the first frame)")
      ->check(Number(0, kMaxRunSeconds, false, fmt::format("seconds from 0 to {}", kMaxRunSeconds)))
      ->option_text("SECONDS");
  app.add_option("--shots", o.shots, "Folder for screenshots (headless: renders offscreen)")->option_text("DIR");
  app.add_option("--platform", o.platform, "Platform to pretend to be")
      ->check(CLI::IsMember({"android", "ios", "other"}))
      ->option_text("android|ios|other");
  app.add_option("--promo-feed", o.promoFeed, "Address of the promo feed")
      ->check(CLI::Validator(
          [](std::string& url) -> std::string {
            const std::string fault = AddressFault(url);
            // Without a colon, find gives npos and the whole text becomes the scheme, which then
            // matches neither http nor https.
            std::string scheme = url.substr(0, url.find(':'));
            std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            const bool web = scheme == "http" || scheme == "https";
            if (fault.empty() && web) return {};
            return "'" + url + "' is not " + (fault.empty() ? "http or https" : "a whole address (" + fault + ")") +
                   ": give an http or https address, e.g. http://127.0.0.1:8080/feed.xml";
          },
          ""))
      ->option_text("URL");
  app.add_option("--ads", o.ads, "How the ad stand-ins behave")
      ->check(CLI::IsMember({"ready", "none", "fail"}))
      ->option_text("ready|none|fail");
  // A text and not a flag, so that empty can stand for "not given": Session::Open overrides the
  // stored setting only when there is a value.
  app.add_option("--grown-up-gate", o.grownUpGate,
                 "Ask a grown-up before store links and quitting (default: the stored setting, on)")
      ->check(CLI::IsMember({"on", "off"}))
      ->option_text("on|off");
  app.add_option("--quality", o.quality,
                 "Render quality (default: the stored setting Quality, else auto: chosen from the GPU)")
      ->check(CLI::IsMember({"auto", "low", "medium", "high"}))
      ->option_text("auto|low|medium|high");
  app.add_option("--frame-time", o.frameTime,
                 "Fixed frame length in seconds (default: 1/60 headless, the wall clock in a window)")
      ->check(Number(1e-4, 1, false, "seconds from 0.0001 to 1"))
      ->option_text("SECONDS");
  app.add_option("--size", size, "Screen size in pixels, e.g. 1280x720")->option_text("WxH");

  // CLI11 takes the arguments without the program name, last first.
  std::vector<std::string> reversed;
  // Stops before args[0]: {"castlewright", "--level", "3"} becomes {"3", "--level"}.
  for (size_t i = args.size(); i > 1; --i) reversed.push_back(args[i - 1]);
  try {
    app.parse(reversed);
    // Runs after the parse, so the other options are already in `o` when a bad size is reported.
    if (!size.empty() && !ParseSize(size, o.width, o.height))
      throw CLI::ValidationError("--size",
                                 "expected WxH, two whole numbers from 1 to 16384, e.g. 1280x720, not '" + size + "'");
  } catch (const CLI::CallForHelp&) {
    // Help and version requests are ParseErrors too, so their handlers must come before the
    // general one, or they would end with code 2.
    out << app.help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    // For options from a script, `source` names the script's file and line. A bad --size lands
    // here as well, since ValidationError is a ParseError.
    err << source << ": " << e.what() << " (see --help)\n";
    return 2;
  }
  return std::nullopt;
}

}  // namespace cw::app
