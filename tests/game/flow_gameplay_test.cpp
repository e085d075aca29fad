// The gameplay scene: level start-up and briefing, and the level play controller.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/camera/follow_rig.h"
#include "engine/platform/audio_source.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/flow/game_manager.h"
#include "game/flow/idle_hint.h"
#include "game/flow/level_manager.h"
#include "game/flow/mission_ai.h"
#include "game/flow/spoken_line.h"
#include "tests/game/flow_fixture.h"

namespace cw::test {
namespace {

constexpr const char* kLoader = "/Machines/WheelLoader";
constexpr const char* kCrane = "/Machines/TowerCrane";
constexpr const char* kPainter = "/Machines/PaintingMachine";
constexpr const char* kDrive = "/Canvas/pnGamePlay/DriveControls";
constexpr const char* kCraneControls = "/Canvas/pnGamePlay/CraneControls";
constexpr const char* kBalloon = "/Canvas/pnGamePlay/BalloonControls";
constexpr const char* kPaintControls = "/Canvas/pnGamePlay/PaintingControls";
constexpr const char* kRig = "/FreeRegCam";
constexpr const char* kCard = "/Canvas/MissionPanel/Card";
constexpr const char* kComplete = "/Canvas/pnLevelComplete";
constexpr const char* kOver = "/Canvas/pnGameOver";
constexpr const char* kProgress = "/Canvas/ProgressBar";
constexpr const char* kNext = "/Canvas/pnLevelComplete/btnNext";
constexpr const char* kHint = "/Overlay/Hint";
constexpr const char* kHand = "/Overlay/Hint/Hand";

class GamePlayTest : public FlowTest {
 protected:
  // Opens the gameplay scene at `level` with `unlock` levels open.
  void Play(int level, int unlock) {
    Store(level, unlock);
    Open("GamePlay");
  }
  GameManager* gm() { return Get<GameManager>("/Game Manager"); }
  float CardY() { return Obj(kCard)->transform().localPosition().y; }
  // The hint's hand shows, drawn over `path`, its fingertip inside it.
  bool FingertipOn(const std::string& path) {
    UiSystem& ui = *UiSystem::Of(world());
    const UiElement* hand = ui.ElementOf(*Obj(kHand));
    const UiElement* target = ui.ElementOf(*Obj(path));
    if (!hand || !target || !Active(kHand)) return false;
    const Vec2 tip = Fingertip();
    const Vec2 a = target->toScreen.Apply(target->min), b = target->toScreen.Apply(target->min + target->size);
    const std::vector<UiElement>& drawn = ui.Elements();
    const auto order = [&](const UiElement* e) { return e - drawn.data(); };
    return glm::all(glm::greaterThan(tip, glm::min(a, b))) && glm::all(glm::lessThan(tip, glm::max(a, b))) &&
           order(hand) > order(target);
  }
  // The hint's fingertip (the hand's pivot) on the screen.
  Vec2 Fingertip() {
    const UiElement* hand = UiSystem::Of(world())->ElementOf(*Obj(kHand));
    return hand ? hand->toScreen.Apply(Vec2(0)) : Vec2(-1);
  }
  void CloseBriefing() {
    Tap("/Canvas/MissionPanel/Card/btnClose");
    ASSERT_TRUE(RunUntil([&] { return !Active(kBriefing); }, 2));
  }
};

TEST_F(GamePlayTest, EachLevelSetsUpItsMission) {
  struct Case {
    int level;
    std::vector<const char*> shown;  // machines, controls and the rig that become active
    const char* placed;              // machine put on the spawn point
    const char* follows;             // what the rig follows ("" unchanged, "cam" the camera target)
    float yaw, closest;              // the scene's rig starts at yaw 0, closest distance 3
    const char* briefing;            // nullptr: no briefing
  };
  const Case cases[] = {
      {1, {}, nullptr, "", 0, 3, nullptr},
      {2,
       {kDrive, kLoader, kRig},
       kLoader,
       kLoader,
       90,
       10,
       "Let's start work, drive and park to make walls and pillars magically"},
      {3,
       {kCrane, kCraneControls, kRig},
       kCrane,
       "cam",
       90,
       30,
       "Pick roof parts and place them on the highlighted area"},
      {4,
       {kBalloon, kRig},
       nullptr,
       "/Levels/Level4/Flight/Balloon",
       90,
       25,
       "Follow the arrow and reach the destination to bring the furniture"},
      {5,
       {kPainter, kPaintControls, kRig},
       nullptr,
       "/Machines/PaintingMachine/CamTarget",
       -90,
       15,
       "Drive and paint the fairy's castle"},
      {6, {}, nullptr, "", 0, 3, "Decorate the room's walls"},
      {7, {}, nullptr, "", 0, 3, "Place the bedroom equipment"},
      {8, {kDrive}, nullptr, "", 0, 3, "Place the dining room equipment"},
      {9, {}, nullptr, "", 90, 15, "Collect the magical power"},
      {10, {}, nullptr, "", 0, 3, nullptr},
  };
  const char* everything[] = {kLoader, kCrane, kPainter, kDrive, kCraneControls, kBalloon, kPaintControls, kRig};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Restart();
    Play(c.level, c.level);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(Active("/Levels/Level" + std::to_string(n)), n == c.level) << n;
    EXPECT_EQ(log.Count("level " + std::to_string(c.level)), 1);
    for (const char* path : everything)
      EXPECT_EQ(Active(path), std::find(c.shown.begin(), c.shown.end(), std::string_view(path)) != c.shown.end())
          << path;
    EXPECT_EQ(Active(kGamePlay), c.level != 1 && c.level != 10);

    const std::string level = "/Levels/Level" + std::to_string(c.level);
    if (c.placed) {
      const Transform& spawn = Obj(level + "/PlayerPosition")->transform();
      EXPECT_LT(glm::distance(Obj(c.placed)->transform().position(), spawn.position()), 1e-3f);
    }

    FollowRig* rig = Get<FollowRig>(kRig);
    ASSERT_NE(rig, nullptr);
    const std::string follows = c.follows;
    const Transform* target = follows.empty()    ? nullptr
                              : follows == "cam" ? &Obj(level + "/CamTarget")->transform()
                                                 : &Obj(follows)->transform();
    EXPECT_EQ(rig->target, target);
    EXPECT_FLOAT_EQ(rig->yaw, c.yaw);
    EXPECT_FLOAT_EQ(rig->closestDistance, c.closest);

    EXPECT_EQ(Active(kBriefing), c.briefing != nullptr);
    if (c.briefing) {
      EXPECT_EQ(Get<Text>("/Canvas/MissionPanel/Card/Story")->text, c.briefing);
    }
  }
}

TEST_F(GamePlayTest, EachKindOfLevelPlaysItsOwnMusic) {
  const std::pair<int, const char*> cases[] = {{1, "fairy_music"},    {2, "work_music"},     {5, "work_music"},
                                               {6, "decorate_music"}, {8, "decorate_music"}, {9, "fairy_music"},
                                               {10, "finale_music"}};
  for (const auto& [level, music] : cases) {
    SCOPED_TRACE("level " + std::to_string(level));
    TearDown();
    SetUp();
    Play(level, level);
    auto* source = Get<AudioSource>("/Music");
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name(), music);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GE(source->clip->length(), 40) << "long enough not to tire within a level";
  }
}

TEST_F(GamePlayTest, BriefingCardSlidesInOnGameTimeAndOutEvenWhilePaused) {
  Play(4, 4);
  // The card has moved less than 52 units from 1102 after the first frame.
  EXPECT_GT(CardY(), 1050);  // one frame into its slide up from below the screen
  Run(0.5);
  // Half a second in, the slide is still under way; at 1.1 s it must have arrived.
  EXPECT_GT(CardY(), 297);
  Run(0.6);
  EXPECT_NEAR(CardY(), 297, 0.01);

  // With the time scale at 0 a slide on game time would never end, so the checks below pass only
  // if closing runs on unscaled time.
  world().time().SetTimeScale(0);
  Tap("/Canvas/MissionPanel/Card/btnClose");
  Run(0.5);
  EXPECT_TRUE(Active(kBriefing));
  EXPECT_GT(CardY(), 297);
  Run(0.6);
  EXPECT_FALSE(Active(kBriefing));
  // The position can still be read on the inactive card, and shows that it went all the way back
  // to where it came from.
  EXPECT_NEAR(CardY(), 1102, 0.01);
}

TEST_F(GamePlayTest, GameplaySceneAsksForTheFirstSequenceAndHidesTheBanner) {
  Play(3, 3);
  // The whole list is compared, so an extra call or a changed order fails as well.
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{"ShowSequence 1", "HideBanner"}));
}

TEST_F(GamePlayTest, CompletingALevelUnlocksOnlyTheNewestAndHidesNextOnTheLast) {
  struct Case {
    int level, unlock, unlockAfter;
    bool next;
  } cases[] = {{1, 1, 2, true}, {2, 5, 5, true}, {5, 5, 6, true}, {10, 10, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.unlock) + " open");
    Restart();
    Play(c.level, c.unlock);
    ClearAdCalls();
    gm()->LevelComplete();
    EXPECT_EQ(prefs().levelUnlock, c.unlockAfter);
    EXPECT_EQ(prefs().level, c.level);
    prefs().Load();  // the new values are in the store, not only in memory
    EXPECT_EQ(prefs().levelUnlock, c.unlockAfter);
    EXPECT_TRUE(Active(kComplete));
    EXPECT_FALSE(Active(kGamePlay));
    EXPECT_EQ(Active(kNext), c.next);
    EXPECT_TRUE(log.Contains("Level Complete"));

    // The banner and the second sequence come 0.1 s after the panel.
    Run(0.08);
    EXPECT_TRUE(AdCalls().empty());
    Run(0.05);
    EXPECT_EQ(AdCalls(), (std::vector<std::string>{"ShowBanner", "ShowSequence 2"}));
  }
}

TEST_F(GamePlayTest, TheFirstOutcomeWins) {
  Play(4, 4);
  gm()->LevelComplete();
  gm()->GameOver();
  gm()->LevelComplete();
  Run(0.5);
  EXPECT_TRUE(Active(kComplete));
  EXPECT_FALSE(Active(kOver));
  EXPECT_EQ(log.Count("Level Complete Fun"), 1);
  EXPECT_EQ(log.Count("Game Over Fun"), 1);
  EXPECT_EQ(prefs().levelUnlock, 5);
  EXPECT_EQ(AdCalls().size(), 4u);  // creation's two and the complete panel's two

  Restart();
  Play(4, 4);
  gm()->GameOver();
  gm()->LevelComplete();
  Run(0.5);
  EXPECT_TRUE(Active(kOver));
  EXPECT_FALSE(Active(kComplete));
  EXPECT_FALSE(Active(kGamePlay));
  EXPECT_EQ(log.Count("Level Complete Fun"), 1);
  EXPECT_EQ(log.Count("Level Complete") - log.Count("Level Complete Fun"), 0);
  EXPECT_EQ(prefs().levelUnlock, 4);
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{"ShowSequence 1", "HideBanner", "ShowBanner", "ShowSequence 2"}));
}

TEST_F(GamePlayTest, PauseWaitsForTheBriefingThenHoldsTimeAndTheProgressBar) {
  Play(5, 5);
  ClearAdCalls();
  EXPECT_FALSE(Active(kPauseButton)) << "the pause button waits for the briefing";
  Tap(kPauseButton);
  EXPECT_FALSE(Active(kPause));
  EXPECT_EQ(world().time().timeScale(), 1);
  EXPECT_TRUE(AdCalls().empty());

  CloseBriefing();
  Obj(kProgress)->SetActive(true);  // the painting mission shows its bar
  Tap(kPauseButton);
  EXPECT_EQ(world().time().timeScale(), 0);
  EXPECT_TRUE(Active(kPause));
  EXPECT_FALSE(Active(kGamePlay));
  EXPECT_FALSE(Active(kProgress));
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{"ShowBanner", "ShowSequence 2"}));

  // Game time stands still while paused.
  const double before = world().time().time();
  Run(1);
  EXPECT_EQ(world().time().time(), before);

  Tap("/Overlay/pnPause/btnResume");
  EXPECT_EQ(world().time().timeScale(), 1);
  EXPECT_FALSE(Active(kPause));
  EXPECT_TRUE(Active(kGamePlay));
  EXPECT_TRUE(Active(kProgress));
  EXPECT_EQ(AdCalls().back(), "HideBanner");
}

TEST_F(GamePlayTest, MainMenuFromPauseRestoresTimeBeforeItsWait) {
  Play(2, 2);
  CloseBriefing();
  Tap(kPauseButton);
  Tap("/Overlay/pnPause/btnMainMenu");
  EXPECT_EQ(world().time().timeScale(), 1);
  EXPECT_TRUE(Active("/Overlay/pnPleaseWait"));
  Run(0.4);
  EXPECT_EQ(world().activeScene(), "GamePlay");
  ASSERT_TRUE(RunUntil([&] { return world().activeScene() == "MainMenu"; }, 0.2));
}

TEST_F(GamePlayTest, NextAndReplayGoThroughTheLoadingScene) {
  struct Case {
    const char* panel;
    const char* button;
    int level, levelAfter;
  } cases[] = {
      {kComplete, "/Canvas/pnLevelComplete/btnNext", 3, 4},
      {kComplete, "/Canvas/pnLevelComplete/btnReplay", 3, 3},
      {kPause, "/Overlay/pnPause/btnReplay", 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Restart();
    Play(c.level, 10);
    CloseBriefing();
    if (std::string_view(c.panel) == kComplete)
      gm()->LevelComplete();
    else
      Tap(kPauseButton);  // replay from a paused game: time scale 0
    Tap(c.button);
    world().Step();  // the loading scene's first frame
    EXPECT_EQ(prefs().level, c.levelAfter);
    EXPECT_EQ(world().activeScene(), "LoadingScene");
    EXPECT_EQ(world().time().timeScale(), 1);
    ASSERT_TRUE(RunUntil([&] { return world().activeScene() == "GamePlay"; }, 10));
    world().Step();
    EXPECT_TRUE(Active("/Levels/Level" + std::to_string(c.levelAfter)));
  }
}

TEST_F(GamePlayTest, NextOnTheLastLevelStaysThere) {
  Play(10, 10);
  gm()->btn_Next();
  EXPECT_EQ(prefs().level, 10);
}

TEST_F(GamePlayTest, BlinkingScreenHidesAfterFiveSecondsFirstHideWins) {
  Play(2, 2);
  gm()->BlinkingScreen();
  EXPECT_TRUE(Active("/Canvas/FadinOutScreen"));
  Run(3);
  // This second call comes at 3 s. The screen is still there at 4.9 s and gone at 5.1 s, so the
  // first call's five seconds count; a restarted wait would last until 8 s.
  gm()->BlinkingScreen();
  Run(1.9);
  EXPECT_TRUE(Active("/Canvas/FadinOutScreen"));
  Run(0.2);
  EXPECT_FALSE(Active("/Canvas/FadinOutScreen"));
}

TEST_F(GamePlayTest, DamagedStoredLevelOpensTheFirstLevelAndKeepsTheStore) {
  for (int stored : {0, 11, -3}) {
    SCOPED_TRACE(stored);
    Restart();
    Play(stored, 3);
    EXPECT_TRUE(Active("/Levels/Level1"));
    EXPECT_FALSE(Active(kGamePlay));
    EXPECT_EQ(log.Count("opening level 1"), 1);
    EXPECT_EQ(prefs().level, stored);
    EXPECT_EQ(prefs().levelUnlock, 3);
  }
}

TEST_F(GamePlayTest, TestLevelIsForcedAndStored) {
  Store(7, 7);
  ASSERT_TRUE(world().LoadSceneNow("GamePlay"));
  // The tool's switch, set before the scene's objects first run.
  auto* manager = Get<LevelManager>("/LevelManager");
  ASSERT_NE(manager, nullptr);
  manager->testLevel = true;
  manager->testLevelNum = 3;
  world().Step();
  EXPECT_TRUE(Active("/Levels/Level3"));
  EXPECT_FALSE(Active("/Levels/Level7"));
  EXPECT_EQ(prefs().level, 3);
  EXPECT_EQ(manager->curLevel, 3);
}

// Every briefing shows its goal and is spoken, in the words the card shows, for children who cannot
// read yet; the speaker button says it again.
TEST_F(GamePlayTest, BriefingsAreSpokenAndReplayed) {
  std::ifstream lines(std::string(CW_CONTENT_DIR) + "/speech/lines.tsv");
  std::map<std::string, std::string> said;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != '#') said[line.substr(0, line.find('\t'))] = line.substr(line.find('\t') + 1);
  // The words alone, as a child reading along hears them.
  const auto words = [](const std::string& text) {
    std::string w;
    for (char c : text)
      if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'' || c == ' ') w += static_cast<char>(std::tolower(c));
    return w;
  };
  // Built without a speech synthesizer, the game plays silently.
  const bool voiced = std::filesystem::exists(SpokenLine::VoiceDir(world()) + "/mission2.wav");
  std::vector<std::string> needed{"story", "help"};  // level 1's story screen, the menu's help
  for (int level = 2; level <= 9; ++level) needed.push_back("mission" + std::to_string(level));
  for (const std::string& key : needed) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(said.count(key)) << "content/speech/lines.tsv has no line " << key;
    if (voiced) {
      EXPECT_TRUE(std::filesystem::exists(SpokenLine::VoiceDir(world()) + "/" + key + ".wav"));
    }
  }
  Play(3, 3);
  EXPECT_EQ(Get<Image>("/Canvas/MissionPanel/Card/Picture/Icon")->picture.name, "icon:hook") << "the goal's picture";
  const std::vector<std::string>& shown = Get<MissionAI>("/Levels/Level3")->missions;
  for (int level = 2; level <= 9; ++level)
    EXPECT_EQ(words(shown[level - 1]), words(said["mission" + std::to_string(level)])) << "level " << level;
  if (!voiced) GTEST_SKIP() << "built without a speech synthesizer";

  SpokenLine* voice = Get<SpokenLine>(kCard);
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->spoken(), "mission3");
  EXPECT_TRUE(voice->isSpeaking());
  Run(8);
  EXPECT_FALSE(voice->isSpeaking());
  Tap("/Canvas/MissionPanel/Card/btnSpeak");
  EXPECT_TRUE(voice->isSpeaking());
  // Closing the card ends the line with it.
  CloseBriefing();
  EXPECT_FALSE(voice->isSpeaking());
}

// Winning is celebrated around the level-complete timeline, never in its way: the panel shows at
// once and the ads come 0.1 s later as before, while the stars pop one by one and the camera
// glides to the level's view of what was built.
TEST_F(GamePlayTest, CelebrationPopsTheStarsAndFliesToTheViewWithoutDelayingTheEnd) {
  Play(2, 2);
  CloseBriefing();
  ClearAdCalls();
  gm()->LevelComplete();
  EXPECT_TRUE(Active(kComplete));
  // Reads the x scale alone; 0 means the star has not begun to pop.
  const auto starScale = [&](int i) {
    return Obj("/Canvas/pnLevelComplete/Stars/Star" + std::to_string(i))->transform().localScale().x;
  };
  world().Step();
  EXPECT_EQ(starScale(1), 0);
  Run(0.12);
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{"ShowBanner", "ShowSequence 2"}));

  Run(0.8);  // 0.92 s: the first star is in, the second on its way, the third not yet
  EXPECT_NEAR(starScale(1), 1, 0.05);
  EXPECT_GT(starScale(2), 0);
  EXPECT_EQ(starScale(3), 0);
  // About 2.9 s after completion the last star is in and the camera has arrived.
  Run(2);
  EXPECT_NEAR(starScale(3), 1, 0.05);
  const Vec3 view = Obj("/Levels/Level2/CelebrationView")->transform().position();
  EXPECT_LT(glm::distance(Obj(kRig)->transform().position(), view), 0.01f);
}

// The finale's camera rides a track that holds at its last point; winning takes it off the track
// to the view of the castle, and there it stays.
TEST_F(GamePlayTest, FinaleCelebrationHoldsTheViewOfTheCastle) {
  Play(10, 10);
  Run(1);
  gm()->LevelComplete();
  Run(4);
  const Vec3 view = Obj("/Levels/Level10/CelebrationView")->transform().position();
  EXPECT_LT(glm::distance(Obj("/Levels/Level10/FinaleCam")->transform().position(), view), 0.01f);
}

// A child who stops is shown the next step after 8 s: the hand taps the control and the line is
// said once more; any input hides it and starts the wait again.
TEST_F(GamePlayTest, IdleHintPointsAtTheNextStepUntilAnyInput) {
  Play(2, 2);
  IdleHint* hint = Get<IdleHint>(kHint);
  SpokenLine* voice = Get<SpokenLine>(kHint);
  ASSERT_TRUE(hint && voice);
  Run(7.5);
  EXPECT_EQ(hint->pointingAt(), nullptr);
  Run(1);
  EXPECT_EQ(hint->pointingAt(), Obj("/Canvas/MissionPanel/Card/btnClose")) << "the briefing waits to be closed";
  EXPECT_TRUE(FingertipOn("/Canvas/MissionPanel/Card/btnClose"));
  if (std::filesystem::exists(SpokenLine::VoiceDir(world()) + "/mission2.wav")) {
    EXPECT_EQ(voice->spoken(), "mission2");
  }

  world().input().SetKey("space", true);
  world().input().SetKey("space", false);
  world().Step();
  EXPECT_EQ(hint->pointingAt(), nullptr) << "a key press is input";
  EXPECT_FALSE(Active(kHand));

  CloseBriefing();
  Run(8.5);
  GameObject* forward = Obj("/Canvas/pnGamePlay/DriveControls/Forward");
  EXPECT_EQ(hint->pointingAt(), forward) << "then the Go pedal";
  EXPECT_TRUE(FingertipOn("/Canvas/pnGamePlay/DriveControls/Forward"));

  world().input().SetKey("up", true);
  world().Step();
  EXPECT_EQ(hint->pointingAt(), nullptr) << "a held key is input";
  Run(9);
  EXPECT_EQ(hint->pointingAt(), nullptr) << "still held";
}

// When nothing is left to do the hint keeps quiet: with nothing to point at (a level's celebration
// hides its controls) it neither points nor says the mission again, and on "Well done!" it points
// at Next without saying it.
TEST_F(GamePlayTest, IdleHintSaysNothingOnceTheMissionIsDone) {
  Play(7, 7);
  CloseBriefing();
  IdleHint* hint = Get<IdleHint>(kHint);
  SpokenLine* voice = Get<SpokenLine>(kHint);
  ASSERT_TRUE(hint && voice);
  const bool voiced = std::filesystem::exists(SpokenLine::VoiceDir(world()) + "/mission7.wav");
  Run(8.5);
  EXPECT_EQ(hint->pointingAt(), Obj("/Levels/Level7/UI/Screen/Panel/Screen0/Bed")) << "the first piece to drag";
  EXPECT_EQ(voice->isSpeaking(), voiced) << "the mission said again";

  world().input().SetKey("space", true);
  world().input().SetKey("space", false);
  Obj("/Levels/Level7/UI/Screen/Panel")->SetActive(false);  // the last piece is in
  Run(8.5);
  EXPECT_EQ(hint->pointingAt(), nullptr);
  EXPECT_FALSE(voice->isSpeaking());

  gm()->LevelComplete();
  Run(8.5);
  EXPECT_EQ(hint->pointingAt(), Obj(kNext));
  EXPECT_TRUE(FingertipOn(kNext));
  EXPECT_FALSE(voice->isSpeaking());
}

// In the furnishing levels the next step is a drag: the hand comes down on the next piece (on the
// room's own canvas) and carries it to its glowing spot in the room, again and again.
TEST_F(GamePlayTest, IdleHintDragsTheNextPieceToItsSpot) {
  const struct {
    int level;
    const char* piece;
    const char* spot;
  } rooms[] = {
      {7, "/Levels/Level7/UI/Screen/Panel/Screen0/Bed", "/Levels/Level7/Spots/BedSpot"},
      {8, "/Levels/Level8/UI/Screen/Panel/Screen0/Cupboard", "/Levels/Level8/Spots/CupboardSpot"},
  };
  for (const auto& room : rooms) {
    SCOPED_TRACE(room.level);
    Play(room.level, room.level);
    CloseBriefing();
    Run(8.5);
    ASSERT_EQ(Get<IdleHint>(kHint)->pointingAt(), Obj(room.piece)) << "the piece, not the Go pedal level 8 shows too";
    const Vec2 spot(Camera::Main(world())->WorldToScreenPoint(Obj(room.spot)->transform().position()));
    bool onPiece = false;
    float nearest = 1e9f;
    for (int frame = 0; frame < 2 * 60; ++frame) {  // one whole drag and a little more
      world().Step();
      onPiece = onPiece || FingertipOn(room.piece);
      nearest = std::min(nearest, glm::distance(Fingertip(), spot));
    }
    EXPECT_TRUE(onPiece) << "the finger comes down on the piece";
    EXPECT_LT(nearest, 12.0f) << "and carries it to its spot";
  }
}

}  // namespace
}  // namespace cw::test
