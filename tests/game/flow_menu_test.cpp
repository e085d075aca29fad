// The main menu, its help and the level selection.
#include <algorithm>
#include <filesystem>

#include "engine/platform/audio_source.h"
#include "engine/platform/audio_system.h"
#include "engine/platform/device.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/grown_up_gate.h"
#include "game/flow/main_menu_ui.h"
#include "game/flow/spoken_line.h"
#include "tests/game/flow_fixture.h"

namespace cw::test {
namespace {

// Drives the main menu through taps on object paths and reads back which panels are active, what
// was stored and which scene is loaded. Stored progress and the gate setting are written before
// the scene that should use them is opened. A tap's effects are checked straight after it, except
// where an animation or a voice needs game time, which Run supplies.
constexpr const char* kMain = "/Canvas/MainMenu";
constexpr const char* kHelp = "/Canvas/HelpScreen";
constexpr const char* kExit = "/Canvas/ExitPanel";
constexpr const char* kLevels = "/Canvas/LevelPanel";
constexpr const char* kExitButton = "/Canvas/MainMenu/GrownUps/btnExit";

class MenuTest : public FlowTest {
 protected:
  std::string LevelButton(int n) { return std::string(kLevels) + "/Levels/Level" + std::to_string(n); }
  // Asks whether the click is still sounding, so call it right after a tap. A missing menu or
  // source counts as no click and fails the expectation without dereferencing null.
  bool Clicked() {
    auto* menu = Get<MainMenuUI>("/MenuUI");
    return menu && menu->srcBtnClick && menu->srcBtnClick->isPlaying();
  }
  Device& device() { return *Device::Of(world()); }
};

TEST_F(MenuTest, MenuStartsWithTheBannerAndAPulsingPlayButton) {
  Open("MainMenu");
  EXPECT_TRUE(Active(kMain));
  EXPECT_FALSE(Active(kHelp));
  EXPECT_FALSE(Active(kExit));
  EXPECT_FALSE(Active(kLevels));
  EXPECT_EQ(AdCalls(), std::vector<std::string>{"ShowBanner"});

  Transform& play = Obj("/Canvas/MainMenu/btnPlay")->transform();
  // One pulse takes 0.8 s: from scale 1 down to 0.9 in 0.4 s, then back up in another 0.4 s. The
  // third sample, at 1.2 s, shows that the pulse repeats.
  Run(0.4);
  EXPECT_NEAR(play.localScale().x, 0.9f, 0.01f);
  Run(0.4);
  EXPECT_NEAR(play.localScale().x, 1.0f, 0.01f);
  Run(0.4);  // and again
  EXPECT_NEAR(play.localScale().x, 0.9f, 0.01f);
}

TEST_F(MenuTest, ButtonsClickAndSwitchPanels) {
  struct Case {
    // Tapped in order. The list must not be empty, since its last entry names the trace.
    std::vector<const char*> taps;
    // Help and the level panel replace the main menu, while the exit panel opens with the menu
    // still active, so two flags are true in that case.
    bool main, help, exit, levels;
  } cases[] = {
      {{"/Canvas/MainMenu/btnPlay"}, false, false, false, true},
      {{"/Canvas/MainMenu/btnHelp"}, false, true, false, false},
      {{"/Canvas/MainMenu/btnHelp", "/Canvas/HelpScreen/Card/btnClose"}, true, false, false, false},
      {{kExitButton}, true, false, true, false},
      {{kExitButton, "/Canvas/ExitPanel/btnExitNo"}, true, false, false, false},
      {{"/Canvas/MainMenu/btnPlay", "/Canvas/LevelPanel/btnBack"}, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps.back());
    Restart();
    Open("MainMenu");
    for (const char* path : c.taps) {
      Tap(path);
      EXPECT_TRUE(Clicked()) << path;
    }
    EXPECT_EQ(Active(kMain), c.main);
    EXPECT_EQ(Active(kHelp), c.help);
    EXPECT_EQ(Active(kExit), c.exit);
    EXPECT_EQ(Active(kLevels), c.levels);
    // The exit button merely opens its panel; quitting takes a further tap on btnExitYes.
    EXPECT_FALSE(world().quitRequested());
  }
}

// Help is for children who cannot read yet: the way through the game in pictures, at most a word or
// two under each, and said aloud when it opens (the blue speaker says it again).
TEST_F(MenuTest, HelpIsPicturesAndSaysItselfAloud) {
  Open("MainMenu");
  Tap("/Canvas/MainMenu/btnHelp");
  // Walks the help screen and its descendants depth first, with a vector as the stack, so pictures
  // and texts count however deeply they are nested.
  std::vector<const GameObject*> todo{Obj(kHelp)};
  int pictures = 0;
  while (!todo.empty()) {
    const GameObject* o = todo.back();
    todo.pop_back();
    for (const GameObject* c : o->children()) todo.push_back(c);
    if (const Image* image = o->GetComponent<Image>(); image && !image->picture.name.empty()) ++pictures;
    if (const Text* text = o->GetComponent<Text>()) {
      // Counts spaces, not words: "a b c" has two and passes, a fourth word would fail.
      EXPECT_LE(std::count(text->text.begin(), text->text.end(), ' '), 2) << o->Path() << ": " << text->text;
    }
  }
  EXPECT_GE(pictures, 10);

  SpokenLine* voice = Get<SpokenLine>("/Canvas/HelpScreen/Card");
  ASSERT_NE(voice, nullptr);
  // The checks above hold in every build. Those below need the recorded help line, and the skip
  // leaves the test here when its file is absent.
  if (!std::filesystem::exists(SpokenLine::VoiceDir(world()) + "/help.wav")) GTEST_SKIP() << "built without voices";
  EXPECT_TRUE(voice->isSpeaking());
  EXPECT_EQ(voice->spoken(), "help");
  Tap("/Canvas/HelpScreen/Card/btnClose");
  EXPECT_FALSE(voice->isSpeaking());
  Tap("/Canvas/MainMenu/btnHelp");
  // Long enough for speech started by reopening to end, so that what is heard after the next tap
  // comes from the speaker button.
  Run(30);
  EXPECT_FALSE(voice->isSpeaking());
  Tap("/Canvas/HelpScreen/Card/btnSpeak");
  EXPECT_TRUE(voice->isSpeaking());
}

TEST_F(MenuTest, StoreLinksAndExitWithTheGateOff) {
  store().SetInt("GrownUpGate", 0);
  Open("MainMenu");
  // Two different addresses, so that the last opened one tells which button was tapped.
  VarnoSdk::Instance(world())->moreFunURL = "https://example.com/more";
  VarnoSdk::Instance(world())->rateUsURL = "https://example.com/rate";
  Tap("/Canvas/MainMenu/GrownUps/btnMoreFun");
  EXPECT_TRUE(Clicked());
  EXPECT_EQ(device().lastOpenedUrl(), "https://example.com/more");
  Tap("/Canvas/MainMenu/GrownUps/btnRate");
  EXPECT_EQ(device().lastOpenedUrl(), "https://example.com/rate");
  EXPECT_TRUE(Active(kMain));
  Tap("/Canvas/MainMenu/GrownUps/btnRemoveAds");
  EXPECT_TRUE(Clicked());
  EXPECT_TRUE(Active(kMain));

  Tap(kExitButton);
  Tap("/Canvas/ExitPanel/btnExitYes");
  EXPECT_TRUE(world().quitRequested());
}

TEST_F(MenuTest, LevelMapShowsLocksAndMarksTheNewestLevel) {
  // A stored 5 opens buttons 1 to 5 and marks 5. Values below 1 still open level 1, and 12 opens
  // all ten and marks the tenth, whereas exactly 10 puts the marker on level 1.
  struct Case {
    int unlock;
    int open;    // buttons 1..open are enabled
    int marked;  // the level whose button the marker reaches
  } cases[] = {{1, 1, 1}, {5, 5, 5}, {10, 10, 1}, {0, 1, 1}, {-3, 1, 1}, {12, 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE("unlocked " + std::to_string(c.unlock));
    Restart();
    Store(1, c.unlock);
    Open("MainMenu");
    Tap("/Canvas/MainMenu/btnPlay");
    // Gives the marker time to arrive at its button before its position is compared.
    Run(2.1);
    for (int n = 1; n <= 10; ++n) {
      const bool open = n <= c.open;
      EXPECT_EQ(Get<Button>(LevelButton(n))->interactable(), open) << n;
      // The first child of each button is active exactly while the level is locked, so the order
      // of a button's children matters.
      EXPECT_EQ(Obj(LevelButton(n))->transform().GetChild(0)->gameObject().activeSelf(), !open) << n;
    }
    // The map is laid out on screen: buttons stand apart.
    ASSERT_GT(glm::distance(Obj(LevelButton(1))->transform().position(), Obj(LevelButton(2))->transform().position()),
              50);
    const Vec3 stick = Obj("/Canvas/LevelPanel/Stick")->transform().position();
    const Vec3 target = Obj(LevelButton(c.marked))->transform().position();
    // Half a unit is a strict match, as the first two buttons were just found to be more than 50
    // apart. Were the buttons heaped on one spot, the marker would match whichever was expected.
    EXPECT_LT(glm::distance(stick, target), 0.5f);
    // Values outside 1 to 10 (here 0, -3 and 12) are reported once. The count is per case, so
    // messages of earlier cases must not linger in the log.
    EXPECT_EQ(log.Count("stored unlocked level"), c.unlock >= 1 && c.unlock <= 10 ? 0 : 1);
    EXPECT_EQ(prefs().levelUnlock, c.unlock) << "the stored value is left as it is";
  }
}

TEST_F(MenuTest, EveryLevelButtonOpensItsOwnLevel) {
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    // Puts the choice back to level 1 with all ten open, so from the second round on the level
    // found below must come from this round's tap.
    Store(1, 10);
    Open("MainMenu");
    Tap("/Canvas/MainMenu/btnPlay");
    Tap(LevelButton(n));
    EXPECT_EQ(prefs().level, n);
    EXPECT_EQ(world().activeScene(), "LoadingScene");
  }
}

TEST_F(MenuTest, ChoosingALevelStoresItAndLoads) {
  Store(1, 5);
  Open("MainMenu");
  Tap("/Canvas/MainMenu/btnPlay");
  Tap(LevelButton(7));  // locked: ignored
  EXPECT_EQ(world().activeScene(), "MainMenu");
  Tap(LevelButton(4));
  EXPECT_EQ(prefs().level, 4);
  EXPECT_EQ(world().activeScene(), "LoadingScene");
  // Reads the preferences back from the store, which shows that the choice was saved and not just
  // held in memory.
  prefs().Load();
  EXPECT_EQ(prefs().level, 4);
}

// The grown-ups' sound switch mutes everything (the sounds go on unheard), is kept in the store for
// the next scene and start, and asks the gate first.
TEST_F(MenuTest, SoundSwitchMutesKeepsItsSettingAndAsksTheGate) {
  Open("MainMenu");
  const auto muted = [&] { return AudioSystem::Of(world())->mixer().muted(); };
  EXPECT_FALSE(muted());
  Tap("/Canvas/MainMenu/GrownUps/btnSound");
  EXPECT_FALSE(muted()) << "the gate is asked first";
  EXPECT_TRUE(Get<GrownUpGate>("/GrownUpGate")->isOpen());

  store().SetInt("GrownUpGate", 0);
  Open("MainMenu");
  Tap("/Canvas/MainMenu/GrownUps/btnSound");
  EXPECT_TRUE(muted());
  // The fallback is the opposite of the expected value, so a setting that was not written fails
  // here. The check for switching back on does the same with 0.
  EXPECT_EQ(store().GetInt("Sound", 1), 0);
  EXPECT_EQ(Get<Image>("/Canvas/MainMenu/GrownUps/btnSound/Icon")->picture.name, "icon:mute");

  // Unmutes the mixer without touching the stored setting, so that the silence in the next scene
  // can come from nothing but the store.
  AudioSystem::Of(world())->mixer().SetMuted(false);
  Open("GamePlay");
  EXPECT_TRUE(muted()) << "the gameplay scene keeps it off";
  Open("MainMenu");
  Tap("/Canvas/MainMenu/GrownUps/btnSound");
  EXPECT_FALSE(muted());
  EXPECT_EQ(store().GetInt("Sound", 0), 1);
}

}  // namespace
}  // namespace cw::test
