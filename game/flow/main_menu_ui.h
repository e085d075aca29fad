#pragma once
// The main menu panels (menu, help, exit confirmation, level selection), the click sound of
// every menu button and the pulsing play button. Store links, buying and quitting on a phone
// pass the grown-up gate first; the back key closes the top card, and on the menu asks to exit.
#include <memory>

#include "engine/core/registry.h"

namespace cw {

class AudioClip;
class AudioSource;
class Image;

class MainMenuUI : public Component {
 public:
  // The click of all menu buttons.
  std::shared_ptr<AudioClip> BtnClickClip;
  // Plays the click; added at start.
  Ref<AudioSource> srcBtnClick;
  Ref<GameObject> MainMenu;
  Ref<GameObject> panelLevel;
  Ref<GameObject> helpScreen;
  Ref<GameObject> exit_Panel;
  // Pulses while the menu is up.
  Ref<GameObject> btnPlay;
  // Not read.
  Ref<Image> img;
  float delay = 0.2f;
  static bool firstLoad;

  // Starts the pulse, the click source, time, sound and the banner.
  void Start() override;
  // The back key (Escape, Android's back).
  void Update() override;
  // Plays the click sound.
  void PlaySound();

  // The menu's buttons; each plays the click first.
  void btn_Play();       // to the level map
  void btn_RemoveAds();  // the click and the gate
  void btn_help();
  void btn_help_Back();
  void btn_More_Fun();  // the maker's other games, past the gate
  void btn_rate_Now();  // this game's store page, past the gate; the menu stays up
  void btn_Exit();      // asks first (on a phone past the gate)
  void btn_Exit_Yes();  // quits
  void btn_Exit_No();

  static void Describe(TypeBuilder<MainMenuUI>& t);

 private:
  // One beat of the play button: down to 0.9, back to 1, again.
  void Pulse();
  // Closes the top card, or asks to exit from the menu.
  void Back();
};

}  // namespace cw
