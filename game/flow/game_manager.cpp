/*
 * Runs one level from two outcome flags and the panels on screen: Paused and InPlay are worked out
 * from these on every call, so no separate state has to be kept in step. Update turns app events
 * and keys into btn_pause and btn_resume, and LateUpdate then sets the pause button from the
 * result. The first outcome reported decides the level; a later one changes no panel. Leaving
 * shows the please-wait panel, which by itself ends InPlay.
 */
#include "game/flow/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/audio_system.h"
#include "engine/platform/device.h"
#include "engine/platform/event_pump.h"
#include "engine/ui/rect.h"
#include "game/ads/varno_sdk.h"
#include "game/core/preferences.h"
#include "game/core/scene_helpers.h"
#include "game/flow/grown_up_gate.h"
#include "game/flow/level_manager.h"

namespace cw {

namespace {

// An unset reference counts as not showing, so levels that lack a panel need no special case.
bool Showing(const Ref<GameObject>& o) {
  return o && o->activeInHierarchy();
}

}  // namespace

void GameManager::Awake() {
  if (VarnoSdk* sdk = VarnoSdk::Instance(world())) {
    sdk->ShowSequence(1);
    sdk->HideBanner();
  }
}

void GameManager::Start() {
  // btn_Replay and btn_Next leave the time scale as they find it, 0 if the game was paused, so it
  // is set running here.
  world().time().SetTimeScale(1);
  if (AudioSystem* audio = AudioSystem::Of(world())) audio->SetPaused(false);
  Show(pnPleaseWait, false);
  if (!levelManager) levelManager = world().FindObjectOfType<LevelManager>();
}

void GameManager::Update() {
  if (EventPump* events = world().Get<EventPump>())
    for (AppEvent e : events->appEvents())
      if (e == AppEvent::WillEnterBackground || e == AppEvent::FocusLost) {
        // Whatever is on screen stays; a level in play is paused as the pause button does it.
        if (!Paused() && InPlay()) btn_pause();
        Preferences::Of(world()).Save();
      }
  const Input& input = world().input();
  // The gate is asked last, once a key is known to be pressed. If it was open, that press is used
  // up closing it and does not also pause or resume the level.
  if ((BackPressed(input) || input.GetKeyDown("pad start")) && !GrownUpGate::CancelIfOpen(world())) {
    if (Paused())
      btn_resume();
    else if (InPlay())
      btn_pause();
  }
}

void GameManager::LateUpdate() {
  // After this frame's handlers, timed calls and tweens, so that it never shows a frame late.
  Show(btnPause, InPlay() && !Paused() && !Showing(missionPanel));
}

bool GameManager::InPlay() const {
  return !isCompleted && !isOver && !Showing(pnPleaseWait);
}

bool GameManager::Paused() const {
  return Showing(pnPause);
}

int GameManager::LevelCount() const {
  return levelManager ? levelManager->LevelCount() : 0;
}

int GameManager::Level() const {
  return levelManager ? levelManager->curLevel : 0;
}

void GameManager::LevelComplete() {
  if (isCompleted) return;
  isCompleted = true;
  Log("Level Complete Fun");
  // The flag is set before this test, so a win reported after a loss is recorded but unlocks
  // nothing and shows no panel.
  if (isOver) return;
  Log("Level Complete");
  Preferences& prefs = Preferences::Of(world());
  // Winning the newest unlocked level opens one more: with 4 of 10 unlocked, winning level 4
  // stores 5, while winning level 2 again changes nothing. At 10 of 10 it stays at 10.
  if (Level() == prefs.levelUnlock && prefs.levelUnlock < LevelCount())
    prefs.Set(&Preferences::levelUnlock, prefs.levelUnlock + 1);
  Show(progressBar, false);
  Show(pnGamePlay, false);
  Show(pnLevelComplete, true);
  // With no level manager both numbers are 0, so this counts as the last level and Next is hidden.
  if (Level() >= LevelCount()) CloseRanksWithoutNext();
  StartRoutine(ShowAdsAfterPanel());
}

void GameManager::CloseRanksWithoutNext() {
  Show(nextButton, false);
  for (const Ref<GameObject>& button : endButtons)
    if (Rect* rect = button ? button->GetComponent<Rect>() : nullptr)
      rect->SetAnchoredPosition({rect->anchoredPosition().x / 2, rect->anchoredPosition().y});
}

void GameManager::GameOver() {
  if (isOver) return;
  isOver = true;
  Log("Game Over Fun");
  if (isCompleted) return;
  Show(progressBar, false);
  Show(pnGameOver, true);
  Show(pnGamePlay, false);
  StartRoutine(ShowAdsAfterPanel());
}

// A routine, so the end panel is already up for 0.1 s when the banner and ads are asked for.
Routine GameManager::ShowAdsAfterPanel() {
  co_await Wait(0.1);
  if (VarnoSdk* sdk = VarnoSdk::Instance(world())) {
    sdk->ShowBanner();
    sdk->ShowSequence(2);
  }
}

void GameManager::BlinkingScreen() {
  Show(fadinOutScreen, true);
  // Called by name, so the string has to match the operation registered in Describe.
  Invoke("HideBlackScree", 5);
}

void GameManager::HideBlackScree() {
  Show(fadinOutScreen, false);
}

void GameManager::btn_Next() {
  // The choice is stored before the loading scene opens: level 3 of 10 stores 4. On the last level
  // nothing is stored.
  if (Level() < LevelCount()) Preferences::Of(world()).Set(&Preferences::level, Level() + 1);
  Show(pnPleaseWait, true);
  world().LoadScene("LoadingScene");
}

void GameManager::btn_Replay() {
  Show(pnPleaseWait, true);
  world().LoadScene("LoadingScene");
}

void GameManager::btn_MainMenu() {
  StartRoutine(GoToMainMenu());
}

Routine GameManager::GoToMainMenu() {
  // The menu may be chosen while the game is paused with the scale at 0, so time is set running
  // before the wait.
  world().time().SetTimeScale(1);
  Show(pnPleaseWait, true);
  co_await Wait(0.5);
  world().LoadScene("MainMenu");
}

void GameManager::btn_pause() {
  if (Showing(missionPanel) || !InPlay()) return;
  world().time().SetTimeScale(0);
  // What is showing has to be noted before it is hidden, or btn_resume would not know what to
  // bring back.
  isGamePlay = Showing(pnGamePlay);
  Show(pnGamePlay, false);
  if (Showing(progressBar)) {
    Show(progressBar, false);
    isProgress = true;
  }
  Show(pnPause, true);
  if (VarnoSdk* sdk = VarnoSdk::Instance(world())) {
    sdk->ShowBanner();
    sdk->ShowSequence(2);
  }
}

void GameManager::btn_resume() {
  if (isProgress) Show(progressBar, true);
  world().time().SetTimeScale(1);
  if (isGamePlay) Show(pnGamePlay, true);
  Show(pnPause, false);
  if (VarnoSdk* sdk = VarnoSdk::Instance(world())) sdk->HideBanner();
}

void GameManager::btn_moreFun() {
  // Holds the world and not this component. The call comes after the gate is passed, or at once
  // when the gate is off.
  GrownUpGate::Ask(world(), [&w = world()] {
    if (VarnoSdk* sdk = VarnoSdk::Instance(w)) OpenUrl(w, sdk->MoreFunURL());
  });
}

void GameManager::Describe(TypeBuilder<GameManager>& t) {
  t.Field("pnLevelComplete", &GameManager::pnLevelComplete);
  t.Field("pnGamePlay", &GameManager::pnGamePlay);
  t.Field("pnGameOver", &GameManager::pnGameOver);
  t.Field("pnPause", &GameManager::pnPause);
  t.Field("nextButton", &GameManager::nextButton);
  t.Field("endButtons", &GameManager::endButtons);
  t.Field("pnPleaseWait", &GameManager::pnPleaseWait);
  t.Field("fadinOutScreen", &GameManager::fadinOutScreen);
  t.Field("progressBar", &GameManager::progressBar);
  t.Field("btnPause", &GameManager::btnPause);
  t.Field("missionPanel", &GameManager::missionPanel);
  t.Field("levelManager", &GameManager::levelManager);
  t.Field("isCompleted", &GameManager::isCompleted);
  t.Field("isOver", &GameManager::isOver);
  t.Field("isProgress", &GameManager::isProgress);
  t.Operation("LevelComplete", &GameManager::LevelComplete);
  t.Operation("GameOver", &GameManager::GameOver);
  t.Operation("BlinkingScreen", &GameManager::BlinkingScreen);
  t.Operation("HideBlackScree", &GameManager::HideBlackScree);
  t.Operation("btn_Next", &GameManager::btn_Next);
  t.Operation("btn_Replay", &GameManager::btn_Replay);
  t.Operation("btn_MainMenu", &GameManager::btn_MainMenu);
  t.Operation("btn_pause", &GameManager::btn_pause);
  t.Operation("btn_resume", &GameManager::btn_resume);
  t.Operation("btn_moreFun", &GameManager::btn_moreFun);
}

}  // namespace cw
