// castlewright-bench: the reference workloads, one per mode.
//   castlewright-bench startup [--empty]
//   castlewright-bench anim --objects N --frames F
//   castlewright-bench physics --steps S --hz H
//   castlewright-bench level --level N --seconds S [--render WxH]
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>

#include "bench/castlewright-bench/workloads.h"

int main(int argc, char** argv) {
  CLI::App app{"Runs one reference workload headless and prints its figures as key=value lines."};
  app.require_subcommand(1);

  bool empty = false;
  CLI::App* startup = app.add_subcommand("startup", "one frame of a one-object scene, then quit");
  startup->add_flag("--empty", empty, "the object has no component (quit after exactly one frame)");

  int objects = 1000, frames = 600;
  CLI::App* anim = app.add_subcommand("anim", "N tweened, turning objects with repeating timers");
  anim->add_option("--objects", objects, "number of objects")->check(CLI::Range(1, 10000000));
  anim->add_option("--frames", frames, "frames of 1/60 s")->check(CLI::Range(1, 100000000));

  int steps = 600, hz = 50;
  CLI::App* physics = app.add_subcommand("physics", "trigger boxes crossed by kinematic movers");
  physics->add_option("--steps", steps, "physics steps, one per frame")->check(CLI::Range(1, 100000000));
  physics->add_option("--hz", hz, "physics steps per second")->check(CLI::Range(1, 100000));

  int level = 1;
  double seconds = 80;
  std::string size;
  CLI::App* levelRun = app.add_subcommand("level", "a shipped level from the gameplay scene, frame by frame");
  levelRun->add_option("--level", level, "level number")->check(CLI::Range(1, 10));
  levelRun->add_option("--seconds", seconds, "seconds of game time")->check(CLI::Range(0.1, 3600.0));
  levelRun->add_option("--render", size, "render offscreen at WxH (e.g. 1280x720)");

  CLI11_PARSE(app, argc, argv);
  if (*levelRun) {
    int w = 0, h = 0;
    if (!size.empty() && std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2) {
      std::cerr << "--render takes WxH\n";
      return 2;
    }
    return cw::bench::RunLevel(level, seconds, w, h, std::cout);
  }
  if (*startup) return cw::bench::RunStartup(!empty, std::cout);
  if (*anim) return cw::bench::RunAnim(objects, frames, std::cout);
  return cw::bench::RunPhysics(steps, hz, std::cout);
}
