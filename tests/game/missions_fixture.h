#pragma once
// A headless world for the mission tests: the engine installed, one physics step per frame,
// a fresh preference store at the chosen level, and the game time of every log line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/adservices/ad_services.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/platform/preference_store.h"
#include "game/core/preferences.h"
#include "game/game.h"
#include "tests/helpers/scratch_folder.h"

namespace cw::test {

class MissionsTest : public ::testing::Test {
 protected:
  MissionsTest() {
    world.SetClock(std::make_unique<FixedClock>(0.02));  // one physics step per frame
    InstallEngine(world, EngineOptions{});
    // Missions are played without ads: a full-screen test ad would hold the game clock they wait on.
    AdServices::Of(world)->SetMode(AdsMode::None);
    InstallGame(world, store);
    sink_ = AddLogSink([this](int64_t us, std::string_view line) {
      log_.push_back({us * 1e-6, world.time().unscaledTime(), std::string(line)});
    });
  }

  ~MissionsTest() override { RemoveLogSink(sink_); }

  void SetLevel(int level) { Preferences::Of(world).Set(&Preferences::level, level); }

  GameObject* Make(const std::string& name, GameObject* parent = nullptr, Vec3 position = Vec3(0)) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPosition(position);
    return o;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  // Runs frames until `seconds` of game time have passed since the world started.
  void RunUntil(double seconds) {
    while (world.time().time() < seconds - 1e-9) world.Step();
  }
  double Now() { return world.time().time(); }

  // The object at `path`; a wrong path fails the test with the path instead of crashing on null.
  GameObject* At(const std::string& path) {
    GameObject* o = world.Find(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return o;
  }

  // Game time of the first log line equal to `text`, if any.
  std::optional<double> LoggedAt(const std::string& text) const {
    for (const Line& l : log_)
      if (l.text == text) return l.gameTime;
    return std::nullopt;
  }
  // The same in unscaled time, which runs on through pauses.
  std::optional<double> LoggedAtUnscaled(const std::string& text) const {
    for (const Line& l : log_)
      if (l.text == text) return l.unscaledTime;
    return std::nullopt;
  }
  void ClearLog() { log_.clear(); }
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const Line& l : log_) n += l.text == text;
    return n;
  }

  // Per process: other build folders may run the same tests at the same time.
  ScratchFolder data_{"castlewright-missions"};
  PreferenceStore store{data_.path().string()};
  World world;

 private:
  int sink_ = -1;
  struct Line {
    double gameTime, unscaledTime;
    std::string text;
  };
  std::vector<Line> log_;
};

// Angles equal modulo 360.
inline void ExpectAngle(float expected, float actual, float tolerance = 1e-3f) {
  EXPECT_NEAR(DeltaAngle(expected, actual), 0, tolerance) << "expected " << expected << ", got " << actual;
}

}  // namespace cw::test
