#include "game/flow/level_selection.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/audio_source.h"
#include "engine/platform/device.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/core/preferences.h"
#include "game/core/scene_helpers.h"
#include "game/flow/main_menu_ui.h"

namespace cw {

void LevelSelection::Start() {
  srcBtnClick = gameObject().AddComponent<AudioSource>();
  world().time().SetTimeScale(1);
  Show(pleaseWait, false);

  // A damaged store below 1 would lock every level: the map keeps level 1 open (the store is left
  // as it is).
  const int stored = Preferences::Of(world()).levelUnlock;
  const int unlocked = std::max(stored, 1);
  const int count = static_cast<int>(levels.size());
  if (stored < 1 || stored > count)
    Warn(fmt::format("stored unlocked level {} is not between 1 and {}", stored, count));
  for (int i = 0; i < count; ++i) {
    Button* button = levels[i].get();
    if (!button) continue;
    const bool locked = i > unlocked - 1;
    button->SetInteractable(!locked);
    Transform* lockImage = button->transform().GetChild(0);
    if (lockImage) lockImage->gameObject().SetActive(locked);
  }

  if (!stick || count == 0) return;
  // All open: the marker goes back to the first level. Above the last: it stays on the last.
  const int marked = unlocked == count ? 0 : std::min(unlocked, count) - 1;
  // The panel has just been shown: lay it out so that the buttons stand where they are drawn.
  if (UiSystem* ui = UiSystem::Of(world())) ui->Elements();
  if (levels[marked]) Tweens::Move(stick->transform(), levels[marked]->transform().position(), 2);
}

void LevelSelection::PlaySound() {
  if (MainMenuUI* menu = world().FindObjectOfType<MainMenuUI>()) menu->PlaySound();
}

void LevelSelection::startDialog(World& world) {
  if (Device* device = Device::Of(world)) device->ShowBusyIndicator();
}

void LevelSelection::btnSelectLevel(int levelNum) {
  PlaySound();
  startDialog(world());
  Preferences::Of(world()).Set(&Preferences::level, levelNum);
  world().LoadScene("LoadingScene");
}

void LevelSelection::btn_back() {
  PlaySound();
  Show(mainMenu, true);
  Show(levelSelection, false);
}

void LevelSelection::Describe(TypeBuilder<LevelSelection>& t) {
  t.Field("BtnClickClip", &LevelSelection::BtnClickClip);
  t.Field("srcBtnClick", &LevelSelection::srcBtnClick);
  t.Field("pleaseWait", &LevelSelection::pleaseWait);
  t.Field("mainMenu", &LevelSelection::mainMenu);
  t.Field("levelSelection", &LevelSelection::levelSelection);
  t.Field("levels", &LevelSelection::levels);
  t.Field("lockSprite", &LevelSelection::lockSprite);
  t.Field("stick", &LevelSelection::stick);
  t.Field("multipleLocks", &LevelSelection::multipleLocks);
  t.Field("multipleLockSprite", &LevelSelection::multipleLockSprite);
  t.Operation("PlaySound", &LevelSelection::PlaySound);
  t.Operation("btnSelectLevel", &LevelSelection::btnSelectLevel);
  t.Operation("btn_back", &LevelSelection::btn_back);
}

}  // namespace cw
