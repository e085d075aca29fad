/*
 * Runs the menu screen by switching whole panels on and off; the active panel itself tells where
 * the player is, with no separate state to keep in step. Button operations play the click, then
 * swap panels or hand an action to the grown-up gate as a callback. The back key takes the same
 * routes as the buttons, calling the handler of the panel that is showing. Start has to run before
 * a click can sound, since it adds the audio source.
 */
#include "game/flow/main_menu_ui.h"

#include "engine/core/world.h"
#include "engine/platform/audio_source.h"
#include "engine/platform/audio_system.h"
#include "engine/platform/device.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/ads/varno_sdk.h"
#include "game/core/scene_helpers.h"
#include "game/flow/grown_up_gate.h"
#include "game/flow/level_selection.h"

namespace cw {

bool MainMenuUI::firstLoad = false;

void MainMenuUI::Start() {
  Pulse();
  srcBtnClick = gameObject().AddComponent<AudioSource>();
  if (AudioSystem* audio = AudioSystem::Of(world())) audio->SetPaused(false);
  world().time().SetTimeScale(1);
  if (VarnoSdk* sdk = VarnoSdk::Instance(world())) sdk->ShowBanner();
}

void MainMenuUI::Update() {
  if (BackPressed(world().input())) Back();
}

void MainMenuUI::Back() {
  // An open gate uses up the key press, so cancelling it leaves the panel underneath as it was.
  if (GrownUpGate::CancelIfOpen(world())) return;
  // The exit panel is tested before the menu because btn_Exit leaves the menu active under it; the
  // other way round, back would ask to exit again instead of closing the question.
  if (exit_Panel && exit_Panel->activeInHierarchy()) {
    btn_Exit_No();
  } else if (helpScreen && helpScreen->activeInHierarchy()) {
    btn_help_Back();
  } else if (panelLevel && panelLevel->activeInHierarchy()) {
    // LevelSelection swaps the panels itself and sounds the click through PlaySound here.
    if (auto* levels = panelLevel->GetComponent<LevelSelection>()) levels->btn_back();
  } else if (MainMenu && MainMenu->activeInHierarchy()) {
    btn_Exit();
  }
}

void MainMenuUI::Pulse() {
  if (!btnPlay) return;
  Tweens::Scale(btnPlay->transform(), 0.9f, 0.4f).OnComplete([this] {
    // Each beat starts the next from its completion callback: 0.4 s down and 0.4 s up, so 0.8 s a
    // beat with no overlap.
    Tweens::Scale(btnPlay->transform(), 1, 0.4f).OnComplete([this] { Pulse(); });
  });
}

void MainMenuUI::PlaySound() {
  if (!srcBtnClick) return;
  srcBtnClick->clip = BtnClickClip;
  srcBtnClick->Play();
}

void MainMenuUI::btn_Play() {
  PlaySound();
  Show(MainMenu, false);
  Show(panelLevel, true);
}

void MainMenuUI::btn_RemoveAds() {
  PlaySound();
  GrownUpGate::Ask(world(), [] {});
}

void MainMenuUI::btn_help() {
  PlaySound();
  Show(MainMenu, false);
  Show(helpScreen, true);
}

void MainMenuUI::btn_help_Back() {
  PlaySound();
  Show(MainMenu, true);
  Show(helpScreen, false);
}

void MainMenuUI::btn_More_Fun() {
  PlaySound();
  GrownUpGate::Ask(world(), [&w = world()] {
    if (VarnoSdk* sdk = VarnoSdk::Instance(w)) OpenUrl(w, sdk->MoreFunURL());
  });
}

void MainMenuUI::btn_rate_Now() {
  PlaySound();
  GrownUpGate::Ask(world(), [this] {
    if (VarnoSdk* sdk = VarnoSdk::Instance(world())) OpenUrl(world(), sdk->RateUsURL());
    // Runs once the gate calls back, whether or not there was an SDK instance to give a URL.
    Show(MainMenu, true);
  });
}

void MainMenuUI::btn_Exit() {
  PlaySound();
  // A phone's home button leaves safely; a quit button there is a way out for grown-ups only.
  const Device* device = Device::Of(world());
  // Without a device, or on Platform::Other, the question opens at once.
  if (device && device->platform() != Platform::Other)
    GrownUpGate::Ask(world(), [this] { Show(exit_Panel, true); });
  else
    Show(exit_Panel, true);
}

void MainMenuUI::btn_Exit_Yes() {
  PlaySound();
  if (Device* device = Device::Of(world())) device->Quit();
}

void MainMenuUI::btn_Exit_No() {
  PlaySound();
  Show(exit_Panel, false);
  Show(MainMenu, true);
}

void MainMenuUI::Describe(TypeBuilder<MainMenuUI>& t) {
  t.Field("BtnClickClip", &MainMenuUI::BtnClickClip);
  t.Field("srcBtnClick", &MainMenuUI::srcBtnClick);
  t.Field("MainMenu", &MainMenuUI::MainMenu);
  t.Field("panelLevel", &MainMenuUI::panelLevel);
  t.Field("helpScreen", &MainMenuUI::helpScreen);
  t.Field("exit_Panel", &MainMenuUI::exit_Panel);
  t.Field("btnPlay", &MainMenuUI::btnPlay);
  t.Field("img", &MainMenuUI::img);
  t.Field("delay", &MainMenuUI::delay);
  t.Operation("PlaySound", &MainMenuUI::PlaySound);
  t.Operation("btn_Play", &MainMenuUI::btn_Play);
  t.Operation("btn_RemoveAds", &MainMenuUI::btn_RemoveAds);
  t.Operation("btn_help", &MainMenuUI::btn_help);
  t.Operation("btn_help_Back", &MainMenuUI::btn_help_Back);
  t.Operation("btn_More_Fun", &MainMenuUI::btn_More_Fun);
  t.Operation("btn_rate_Now", &MainMenuUI::btn_rate_Now);
  t.Operation("btn_Exit", &MainMenuUI::btn_Exit);
  t.Operation("btn_Exit_Yes", &MainMenuUI::btn_Exit_Yes);
  t.Operation("btn_Exit_No", &MainMenuUI::btn_Exit_No);
}

}  // namespace cw
