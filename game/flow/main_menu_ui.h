#pragma once
// The main menu panels (menu, help, exit confirmation, level selection), the click sound of
// every menu button and the pulsing play button.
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
  AudioSource* srcBtnClick = nullptr;
  GameObject* MainMenu = nullptr;
  GameObject* panelLevel = nullptr;
  GameObject* helpScreen = nullptr;
  GameObject* exit_Panel = nullptr;
  // Pulses while the menu is up.
  GameObject* btnPlay = nullptr;
  // Not read.
  Image* img = nullptr;
  float delay = 0.2f;
  static bool firstLoad;

  void Start() override;
  // Plays the click sound.
  void PlaySound();

  void btn_Play();
  void btn_RemoveAds();
  void btn_help();
  void btn_help_Back();
  void btn_More_Fun();
  void btn_rate_Now();
  void btn_Exit();
  void btn_Exit_Yes();
  void btn_Exit_No();

  static void Describe(TypeBuilder<MainMenuUI>& t);

 private:
  // One beat of the play button: down to 0.9, back to 1, again.
  void Pulse();
};

}  // namespace cw
