#pragma once
// The controller of one level in the gameplay scene: takes the mission's outcome, unlocks the
// next level, pauses and resumes, asks for ads at fixed moments and leaves the level. Going to the
// background or losing focus pauses and saves; the pause button, the back key and a controller's
// start button pause (every level, those without a gameplay panel too) and resume.
#include "engine/core/registry.h"

namespace cw {

class LevelManager;

class GameManager : public Component {
 public:
  Ref<GameObject> pnLevelComplete;
  // Hidden while paused and once the level has ended.
  Ref<GameObject> pnGamePlay;
  Ref<GameObject> pnGameOver;
  Ref<GameObject> pnPause;
  // The level-complete panel's next-level button, and its other buttons, drawn in towards the middle
  // when the last level hides Next.
  Ref<GameObject> nextButton;
  std::vector<Ref<GameObject>> endButtons;
  // Shown while a scene change is under way.
  Ref<GameObject> pnPleaseWait;
  // The full-screen black-out of BlinkingScreen.
  Ref<GameObject> fadinOutScreen;
  // The painting progress bar of level 5.
  Ref<GameObject> progressBar;
  // The pause button: shown whenever the level can be paused, levels 1 and 10 too, over the
  // black-out and the level's own screens.
  Ref<GameObject> btnPause;
  // The briefing panel; pause does nothing while it shows.
  Ref<GameObject> missionPanel;
  // Gives the number of levels; found in the scene when not set.
  Ref<LevelManager> levelManager;
  bool isCompleted = false;
  bool isOver = false;
  // The progress bar was showing when the game was last paused.
  bool isProgress = false;
  // The gameplay panel was showing when the game was last paused (levels 1 and 10 have none).
  bool isGamePlay = false;

  // Asks for the level-start ads before any level object runs.
  void Awake() override;
  // Lets time and sound run and finds the level manager.
  void Start() override;
  // The app's life events and the back key.
  void Update() override;
  // Shows the pause button exactly while the level can be paused.
  void LateUpdate() override;
  // The level is being played: neither won nor lost, nor being left.
  bool InPlay() const;

  // The mission is done; ignored once the level was lost or already completed.
  void LevelComplete();
  // The mission has failed; ignored once the level was completed or already lost.
  void GameOver();
  // Blacks the screen out for 5 s.
  void BlinkingScreen();
  // Hides the black-out.
  void HideBlackScree();

  // Opens the next level (the last one again after the last) through the loading scene.
  void btn_Next();
  // Plays the level again through the loading scene.
  void btn_Replay();
  // Back to the main menu after 0.5 s, time running again.
  void btn_MainMenu();
  // Holds the game and shows the pause panel; nothing while the briefing shows or once the level
  // has ended.
  void btn_pause();
  // Lets the game run again.
  void btn_resume();
  // Opens the maker's other games, past the grown-up gate.
  void btn_moreFun();

  static void Describe(TypeBuilder<GameManager>& t);

 private:
  void CloseRanksWithoutNext();
  int LevelCount() const;
  // The level being played, as its start-up opened it.
  int Level() const;
  bool Paused() const;
  Routine ShowAdsAfterPanel();
  Routine GoToMainMenu();
};

}  // namespace cw
