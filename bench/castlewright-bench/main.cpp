// castlewright-bench: the reference workloads, one per mode.
//   castlewright-bench startup [--empty]
//   castlewright-bench anim --objects N --frames F
//   castlewright-bench physics [--movers M] --steps S --hz H
//   castlewright-bench level --level N --seconds S [--render WxH]
//   castlewright-bench render --scene NAME [--level N] --frames F --size WxH [--quality Q] [--scale S]
//   castlewright-bench render --script FILE --frames F --size WxH [--quality Q] [--scale S]
//   castlewright-bench window [--level N] [--seconds S] [--size WxH]
// A few fixed options, read by hand: the game's command line keeps the only copy of the CLI11 parser.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "bench/castlewright-bench/workloads.h"

namespace {

constexpr const char* kUsage =
    "usage: castlewright-bench startup [--empty]\n"
    "       castlewright-bench anim [--objects N] [--frames F]\n"
    "       castlewright-bench physics [--movers M] [--steps S] [--hz H]   (M a multiple of 5)\n"
    "       castlewright-bench level [--level N] [--seconds S] [--render WxH]\n"
    "       castlewright-bench render --scene NAME [--level N] [--frames F] [--size WxH]\n"
    "                                 [--quality auto|low|medium|high] [--scale 0.5..1]\n"
    "       castlewright-bench render --script FILE [--frames F] [--size WxH] [--quality Q] [--scale S]\n"
    "       castlewright-bench window [--level N] [--seconds S] [--size WxH]   (needs a display)\n";

// The options given after the mode, by name; a flag has an empty value.
struct Options {
  std::map<std::string, std::string> values;
  std::string error;

  bool Has(const std::string& name) const { return values.count(name) > 0; }
  // A number in [lo, hi], or `fallback` when the option is not given.
  double Number(const std::string& name, double fallback, double lo, double hi) {
    auto it = values.find(name);
    if (it == values.end()) return fallback;
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    if (it->second.empty() || *end || v < lo || v > hi)
      error = name + " takes a number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return v;
  }
};

// Reads the options after the mode: `known` maps each name to whether it is a flag (no value).
bool Read(int argc, char** argv, const std::map<std::string, bool>& known, Options& out) {
  for (int i = 2; i < argc; ++i) {
    const std::string name = argv[i];
    auto it = known.find(name);
    if (it == known.end()) {
      out.error = "unknown option " + name;
      return false;
    }
    const bool flag = it->second;
    if (!flag && i + 1 >= argc) {
      out.error = name + " needs a value";
      return false;
    }
    out.values[name] = flag ? "" : argv[++i];
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const std::map<std::string, std::map<std::string, bool>> modes{
      {"startup", {{"--empty", true}}},
      {"anim", {{"--objects", false}, {"--frames", false}}},
      {"physics", {{"--movers", false}, {"--steps", false}, {"--hz", false}}},
      {"level", {{"--level", false}, {"--seconds", false}, {"--render", false}}},
      {"window", {{"--level", false}, {"--seconds", false}, {"--size", false}}},
      {"render",
       {{"--scene", false},
        {"--script", false},
        {"--level", false},
        {"--frames", false},
        {"--size", false},
        {"--quality", false},
        {"--scale", false}}},
  };
  auto known = modes.find(mode);
  if (known == modes.end()) {
    std::cerr << kUsage;
    return mode == "--help" ? 0 : 2;
  }
  Options o;
  if (!Read(argc, argv, known->second, o)) {
    std::cerr << o.error << "\n" << kUsage;
    return 2;
  }

  int result = 0;
  if (mode == "startup") {
    result = cw::bench::RunStartup(!o.Has("--empty"), std::cout);
  } else if (mode == "anim") {
    const int objects = static_cast<int>(o.Number("--objects", 1000, 1, 10000000));
    const int frames = static_cast<int>(o.Number("--frames", 600, 1, 100000000));
    if (o.error.empty()) result = cw::bench::RunAnim(objects, frames, std::cout);
  } else if (mode == "physics") {
    const int movers = static_cast<int>(o.Number("--movers", 100, 5, 1000000));
    const int steps = static_cast<int>(o.Number("--steps", 600, 1, 100000000));
    const int hz = static_cast<int>(o.Number("--hz", 50, 1, 100000));
    if (movers % 5 != 0) o.error = "--movers takes a multiple of 5 (5 movers cross each row of triggers)";
    if (o.error.empty()) result = cw::bench::RunPhysics(movers, steps, hz, std::cout);
  } else if (mode == "render") {
    cw::bench::RenderRun r;
    r.scene = o.values["--scene"];
    r.script = o.values["--script"];
    r.level = static_cast<int>(o.Number("--level", 1, 1, 10));
    r.frames = static_cast<int>(o.Number("--frames", 120, 1, 1000000));
    r.scale = static_cast<float>(o.Number("--scale", 1, 0.5, 1));
    r.quality = o.Has("--quality") ? o.values["--quality"] : "";
    const std::string size = o.Has("--size") ? o.values["--size"] : "1280x720";
    if (std::sscanf(size.c_str(), "%dx%d", &r.width, &r.height) != 2 || r.width < 1 || r.height < 1)
      o.error = "--size takes WxH";
    if (r.scene.empty() == r.script.empty()) o.error = "render needs --scene NAME or --script FILE";
    if (!std::set<std::string>{"", "auto", "low", "medium", "high"}.count(r.quality))
      o.error = "--quality takes auto, low, medium or high";
    if (o.error.empty()) result = cw::bench::RunRender(r, std::cout);
  } else if (mode == "window") {
    const int level = static_cast<int>(o.Number("--level", 1, 1, 10));
    const double seconds = o.Number("--seconds", 10, 0.1, 3600);
    int w = 0, h = 0;
    const std::string size = o.Has("--size") ? o.values["--size"] : "1280x720";
    if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2 || w < 1 || h < 1) o.error = "--size takes WxH";
    if (o.error.empty()) result = cw::bench::RunWindow(level, seconds, w, h, std::cout);
  } else {
    const int level = static_cast<int>(o.Number("--level", 1, 1, 10));
    const double seconds = o.Number("--seconds", 80, 0.1, 3600);
    int w = 0, h = 0;
    const std::string size = o.Has("--render") ? o.values["--render"] : "";
    if (!size.empty() && std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2) o.error = "--render takes WxH";
    if (o.error.empty()) result = cw::bench::RunLevel(level, seconds, w, h, std::cout);
  }
  if (!o.error.empty()) {
    std::cerr << o.error << "\n" << kUsage;
    return 2;
  }
  return result;
}
