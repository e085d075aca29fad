#pragma once
// A headless world with the engine and the game installed, the real content, and a fresh
// preference store per test.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/ads/varno_sdk.h"
#include "game/core/game_settings.h"
#include "game/core/preferences.h"
#include "game/game.h"
#include "tests/helpers/scratch_folder.h"

namespace cw::test {

// Gameplay panels more than one test file looks at (test programs are built in batches, so each
// name is defined once).
inline constexpr const char* kBriefing = "/Canvas/MissionPanel";
inline constexpr const char* kGamePlay = "/Canvas/pnGamePlay";
inline constexpr const char* kPause = "/Overlay/pnPause";
inline constexpr const char* kPauseButton = "/Overlay/btnPause";

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_.emplace("castlewright-flow");
    store_.emplace(data_->path().string());
    world_ = std::make_unique<World>();
    EngineOptions engine;
    engine.headless = true;
    engine.platform = platform;
    InstallEngine(*world_, engine);
    InstallGame(*world_, *store_);
    log.Clear();
  }

  void TearDown() override {
    world_.reset();
    store_.reset();
    data_.reset();
  }

  // A fresh world and preference store, for a loop that plays each case from the start.
  void Restart() {
    TearDown();
    SetUp();
  }

  World& world() { return *world_; }
  Preferences& prefs() { return Preferences::Of(*world_); }
  PreferenceStore& store() { return *store_; }

  // Stores the progress as an earlier run would have left it.
  void Store(int level, int unlock) {
    prefs().Set(&Preferences::level, level);
    prefs().Set(&Preferences::levelUnlock, unlock);
  }

  // Loads a scene now and runs its first frame.
  void Open(const std::string& scene) {
    ASSERT_TRUE(world_->LoadSceneNow(scene)) << world_->loadError();
    world_->Step();
  }

  // The object at `path`; a wrong path fails the test with the path instead of crashing on null.
  GameObject* Obj(const std::string& path) {
    GameObject* o = world_->Find(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return o;
  }
  // The component T on the object at `path`, or nullptr (and a failure).
  template <class T>
  T* Get(const std::string& path) {
    T* c = Obj(path)->GetComponent<T>();
    if (!c) ADD_FAILURE() << path << " lacks the component";
    return c;
  }
  bool Active(const std::string& path) { return Obj(path)->activeInHierarchy(); }

  // Taps a button: its scene bindings run as a finger's tap would run them.
  void Tap(const std::string& path) {
    if (Button* b = Get<Button>(path)) b->Click();
    world_->Step();
  }

  // A finger pressing a control's centre, as a child's would, and lifting where it pressed (the
  // control may be gone by then); each runs a frame.
  void Press(const std::string& path) {
    GameObject* o = Obj(path);
    UiSystem* ui = UiSystem::Of(*world_);
    const std::optional<Vec2> at = ui ? ui->ScreenCentre(*o) : std::nullopt;
    ASSERT_TRUE(at) << path << " is not on screen";
    pressedAt_ = *at;
    ui->InjectPointer(1, PointerPhase::Down, *at);
    world_->Step();
  }
  void Release() {
    UiSystem::Of(*world_)->InjectPointer(1, PointerPhase::Up, pressedAt_);
    world_->Step();
  }

  // Puts an event into SDL's queue, where the next frame's event pump reads it; runs that frame.
  void PushAndStep(SDL_Event e) {
    ASSERT_EQ(EventPump::For(*world_).Push(e), "");
    world_->Step();
  }
  void PushApp(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    PushAndStep(e);
  }
  void PushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    PushAndStep(e);
  }
  // A key pressed and let go again (two frames).
  void PushKey(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    PushAndStep(e);
    e.type = SDL_KEYUP;
    PushAndStep(e);
  }

  void Run(double seconds) { world_->RunFor(seconds); }
  // Runs frames until `done` holds; false after `limit` seconds of unscaled time.
  bool RunUntil(const std::function<bool()>& done, double limit) {
    const double end = world_->time().unscaledTime() + limit;
    while (!done()) {
      if (world_->time().unscaledTime() > end) return false;
      world_->Step();
    }
    return true;
  }

  // The calls the game made to the advertising module so far.
  std::vector<std::string> AdCalls() {
    VarnoSdk* sdk = VarnoSdk::Instance(world());
    EXPECT_NE(sdk, nullptr);
    return sdk ? sdk->calls : std::vector<std::string>{};
  }
  void ClearAdCalls() {
    if (VarnoSdk* sdk = VarnoSdk::Instance(world())) sdk->calls.clear();
  }

  LogCapture log;
  // The platform the next SetUp pretends to be ("android", "ios"; empty: this machine's).
  std::string platform;

 private:
  std::optional<ScratchFolder> data_;
  std::optional<PreferenceStore> store_;
  std::unique_ptr<World> world_;
  Vec2 pressedAt_{0};
};

}  // namespace cw::test
