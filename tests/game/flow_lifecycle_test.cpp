// The app's life events, the back key and game controllers, pushed into SDL's event queue as the
// operating system and devices would send them.
#include "engine/core/input.h"
#include "engine/platform/device.h"
#include "engine/ui/hold_button.h"
#include "engine/ui/ui_system.h"
#include "game/flow/game_manager.h"
#include "game/flow/spoken_line.h"
#include "tests/game/flow_fixture.h"

namespace cw::test {
namespace {

// Sends app, window, key and controller events through SDL's queue and checks what the game makes
// of them: pausing and saving, opening or closing cards, holding named keys. A test stores a
// level, opens a scene, pushes events with the helpers and then reads panels, time scale and input
// from the shared world. For level 2 the briefing has to be closed first, because while it shows a
// back or start press does nothing.
class LifecycleTest : public FlowTest {
 protected:
  // Level 2 in play, its briefing closed.
  void PlayLevel2() {
    // Stored before the scene is opened, so that GamePlay comes up in level 2 and not in whatever
    // level was stored before.
    Store(2, 2);
    Open("GamePlay");
    Tap("/Canvas/MissionPanel/Card/btnClose");
    // The card takes a moment to go. A failed ASSERT returns from this helper alone; the calling
    // test runs on with the failure recorded.
    ASSERT_TRUE(RunUntil([&] { return !Active(kBriefing); }, 2));
  }
  // All three signs must agree, so a false result does not tell which one is missing. Tests that
  // need to know check the panels or the time scale on their own.
  bool Paused() { return Active(kPause) && !Active(kGamePlay) && world().time().timeScale() == 0; }
  bool Awake() { return Device::Of(world())->keepAwake(); }
  // Sets just the type and the button, so a press and a release differ by the event type.
  void PushPad(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    PushAndStep(e);
  }
  // Takes SDL's raw axis value, -32768 to 32767; negative is left on the X axis and up on the Y
  // axis.
  void PushStick(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    PushAndStep(e);
  }
};

TEST_F(LifecycleTest, BackgroundAndFocusLossPauseAndSaveAndComingBackShowsThePauseCard) {
  struct Case {
    const char* name;
    std::function<void()> leave, back;
  } cases[] = {
      {"background", [this] { PushApp(SDL_APP_WILLENTERBACKGROUND); }, [this] { PushApp(SDL_APP_DIDENTERFOREGROUND); }},
      {"focus", [this] { PushWindow(SDL_WINDOWEVENT_FOCUS_LOST); },
       [this] { PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    PlayLevel2();
    ClearAdCalls();
    prefs().score = 7;  // changed in memory only
    c.leave();
    EXPECT_TRUE(Paused());
    EXPECT_EQ(store().GetInt("score", 0), 7);
    EXPECT_EQ(AdCalls(), (std::vector<std::string>{"ShowBanner", "ShowSequence 2"}));  // as the pause button
    c.back();
    Run(1);
    EXPECT_TRUE(Paused());  // the child decides when to go on
    Tap("/Overlay/pnPause/btnResume");
    EXPECT_FALSE(Paused());
  }
}

// Levels 1 and 10 play without the gameplay panel, yet pause as every level does: by the pause
// button, the back key or leaving the app; game time holds, and resuming leaves the panel hidden.
TEST_F(LifecycleTest, LevelsWithoutTheGameplayPanelPauseAndComeBackWithoutIt) {
  for (int level : {1, 10})
    for (auto [name, pause] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"pause button", [this] { Tap(kPauseButton); }},
             {"back", [this] { PushKey(SDLK_AC_BACK); }},
             {"background",
              [this] {
                PushApp(SDL_APP_WILLENTERBACKGROUND);
                PushApp(SDL_APP_DIDENTERFOREGROUND);
              }},
         }) {
      SCOPED_TRACE(fmt::format("level {}, {}", level, name));
      Restart();
      Store(level, 10);
      Open("GamePlay");
      Run(1);
      ASSERT_FALSE(Active(kGamePlay));
      EXPECT_TRUE(Active(kPauseButton));
      pause();
      ASSERT_TRUE(Paused());
      EXPECT_FALSE(Active(kPauseButton));
      const double held = world().time().time();
      Run(1);
      EXPECT_EQ(world().time().time(), held);
      Tap("/Overlay/pnPause/btnResume");
      EXPECT_FALSE(Active(kPause));
      EXPECT_FALSE(Active(kGamePlay));
      EXPECT_TRUE(Active(kPauseButton));
      EXPECT_EQ(world().time().timeScale(), 1);
    }
}

// Level 1's black-out and its story screen cover the whole screen: the pause button shows over
// both, and the pause card over the story.
TEST_F(LifecycleTest, LevelOnesPauseButtonShowsOverItsBlackOutAndItsStory) {
  Store(1, 10);
  Open("GamePlay");
  UiSystem& ui = *UiSystem::Of(world());
  const auto drawnAt = [&](const std::string& path) {
    const std::vector<UiElement>& all = ui.Elements();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].object == Obj(path)) return static_cast<int>(i);
    return -1;
  };
  ASSERT_TRUE(RunUntil([&] { return Active("/Canvas/FadinOutScreen"); }, 50)) << "no black-out";
  EXPECT_GT(drawnAt(kPauseButton), drawnAt("/Canvas/FadinOutScreen"));
  EXPECT_EQ(ui.WhyNotTappable(*Obj(kPauseButton)), "");

  const std::string story = "/Levels/Level1/StoryCanvas/StartScreen";
  ASSERT_TRUE(RunUntil([&] { return Active(story); }, 20)) << "no story";
  EXPECT_GT(drawnAt(kPauseButton), drawnAt(story));
  EXPECT_EQ(ui.WhyNotTappable(*Obj(kPauseButton)), "");
  PushKey(SDLK_ESCAPE);
  ASSERT_TRUE(Paused());
  EXPECT_EQ(ui.WhyNotTappable(*Obj("/Overlay/pnPause/btnResume")), "") << "the pause card is over the story";

  // The story's voice waits with its text, however long the pause, and goes on after it.
  if (!std::filesystem::exists(SpokenLine::VoiceDir(world()) + "/story.wav")) GTEST_SKIP() << "built without voices";
  SpokenLine* voice = Get<SpokenLine>(story);
  ASSERT_TRUE(voice && voice->isSpeaking());
  Run(60);
  EXPECT_TRUE(voice->isSpeaking());
  PushKey(SDLK_ESCAPE);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(RunUntil([&] { return !voice->isSpeaking(); }, 60));
}

TEST_F(LifecycleTest, LeavingAnEndedLevelKeepsItsCard) {
  PlayLevel2();
  Get<GameManager>("/Game Manager")->LevelComplete();
  world().Step();
  PushApp(SDL_APP_WILLENTERBACKGROUND);
  EXPECT_TRUE(Active("/Canvas/pnLevelComplete"));
  EXPECT_FALSE(Active(kPause));
}

TEST_F(LifecycleTest, BackAndStartPauseAndResumeALevelButNotItsBriefingOrEnd) {
  for (auto [name, press] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
           {"escape", [this] { PushKey(SDLK_ESCAPE); }},
           {"android back", [this] { PushKey(SDLK_AC_BACK); }},
           {"controller start",
            [this] {
              // The release is sent too, so that the next call counts as a new press and not as a
              // button still held.
              PushPad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);
              PushPad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START);
            }},
       }) {
    SCOPED_TRACE(name);
    Restart();
    Store(2, 2);
    Open("GamePlay");
    press();  // the briefing shows: nothing
    EXPECT_TRUE(Active(kBriefing));
    EXPECT_FALSE(Active(kPause));
    Tap("/Canvas/MissionPanel/Card/btnClose");
    ASSERT_TRUE(RunUntil([&] { return !Active(kBriefing); }, 2));
    press();
    EXPECT_TRUE(Paused());
    press();
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Active(kGamePlay));
    Get<GameManager>("/Game Manager")->GameOver();
    world().Step();
    // The press that paused and resumed the level a moment ago must now leave the end card alone.
    press();
    EXPECT_TRUE(Active("/Canvas/pnGameOver"));
    EXPECT_FALSE(Active(kPause));
  }
}

TEST_F(LifecycleTest, BackClosesTheTopMenuCardAndAsksToExitFromTheMenu) {
  Store(1, 3);
  Open("MainMenu");
  PushKey(SDLK_ESCAPE);
  EXPECT_TRUE(Active("/Canvas/ExitPanel"));
  EXPECT_FALSE(world().quitRequested());
  PushKey(SDLK_ESCAPE);
  EXPECT_FALSE(Active("/Canvas/ExitPanel"));
  EXPECT_TRUE(Active("/Canvas/MainMenu"));

  for (const char* open : {"/Canvas/MainMenu/btnHelp", "/Canvas/MainMenu/btnPlay"}) {
    SCOPED_TRACE(open);
    Tap(open);
    EXPECT_FALSE(Active("/Canvas/MainMenu"));
    // One press goes back one layer: it closes the help or level card but must not go on to open
    // the exit card.
    PushKey(SDLK_AC_BACK);
    EXPECT_TRUE(Active("/Canvas/MainMenu"));
    EXPECT_FALSE(Active("/Canvas/HelpScreen"));
    EXPECT_FALSE(Active("/Canvas/LevelPanel"));
    EXPECT_FALSE(Active("/Canvas/ExitPanel"));
  }
}

// Once the keep-awake object is made, the device does not dim or lock for the rest of the run:
// not in a level, not paused, not back on the menu.
TEST_F(LifecycleTest, TheScreenStaysAwakeForTheRestOfTheRun) {
  EXPECT_FALSE(Awake());
  Open("MainMenu");
  EXPECT_TRUE(Awake());
  Store(2, 2);
  Open("GamePlay");
  EXPECT_TRUE(Awake());
  Tap("/Canvas/MissionPanel/Card/btnClose");
  ASSERT_TRUE(RunUntil([&] { return !Active(kBriefing); }, 2));
  Tap("/Overlay/btnPause");
  EXPECT_TRUE(Awake());
  Tap("/Overlay/pnPause/btnMainMenu");
  ASSERT_TRUE(RunUntil([&] { return world().activeScene() == "MainMenu"; }, 1));
  EXPECT_TRUE(Awake());
}

TEST_F(LifecycleTest, ControllerDpadAndLeftStickHoldTheArrowKeysAndButtonsTheirKeys) {
  Open("MainMenu");
  const Input& input = world().input();
  PushPad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_TRUE(input.GetKey("left"));
  PushStick(SDL_CONTROLLER_AXIS_LEFTX, -30000);  // the stick too: still one held key
  // The D-pad lets go while the stick is still pushed. The key must stay down until both have let
  // go.
  PushPad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_TRUE(input.GetKey("left"));
  PushStick(SDL_CONTROLLER_AXIS_LEFTX, -14000);  // inside the let-go margin
  EXPECT_TRUE(input.GetKey("left"));
  // On this side -30000 holds the key, -14000 keeps it and -5000 frees it, so the let-go point
  // lies between 5000 and 14000 from the centre.
  PushStick(SDL_CONTROLLER_AXIS_LEFTX, -5000);
  EXPECT_FALSE(input.GetKey("left"));
  PushStick(SDL_CONTROLLER_AXIS_LEFTY, -32000);  // pushed away: up
  EXPECT_TRUE(input.GetKey("up"));
  EXPECT_FALSE(input.GetKey("down"));
  // The stick jumps from one end to the other without a reading at the centre, so this one event
  // must both free up and press down.
  PushStick(SDL_CONTROLLER_AXIS_LEFTY, 32000);
  EXPECT_FALSE(input.GetKey("up"));
  EXPECT_TRUE(input.GetKey("down"));
  PushPad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(input.GetKey("pad a"));
  PushPad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(input.GetKey("pad a"));
}

TEST_F(LifecycleTest, ControllerDrivesTheLevelsOnScreenControls) {
  PlayLevel2();
  HoldButton* left = Get<HoldButton>("/Canvas/pnGamePlay/DriveControls/Left");
  PushStick(SDL_CONTROLLER_AXIS_LEFTX, -32000);
  world().Step();  // the controls read the keys in the next input pass
  EXPECT_TRUE(left->isHeld());
  // The stick's own amount, -32000 of 32768, would be about -0.98. Exactly -1 shows that the axis
  // follows the held control.
  EXPECT_EQ(world().input().GetAxis("Horizontal"), -1);
  PushStick(SDL_CONTROLLER_AXIS_LEFTX, 0);
  world().Step();
  EXPECT_FALSE(left->isHeld());
}

}  // namespace
}  // namespace cw::test
