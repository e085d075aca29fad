#pragma once
// The level selection panel: shows which of the levels are open, moves the marker to the newest
// open level and starts the chosen level through the loading scene.
#include <memory>
#include <vector>

#include "engine/core/registry.h"
#include "engine/ui/picture.h"

namespace cw {

class AudioClip;
class AudioSource;
class Button;

class LevelSelection : public Component {
 public:
  // Not read: the click comes from the scene's MainMenuUI.
  std::shared_ptr<AudioClip> BtnClickClip;
  // Added at start; not played.
  Ref<AudioSource> srcBtnClick;
  // A wait overlay, hidden at start.
  Ref<GameObject> pleaseWait;
  Ref<GameObject> mainMenu;
  Ref<GameObject> levelSelection;
  // Button i starts level i + 1; its first child is its lock image.
  std::vector<Ref<Button>> levels;
  // Not read.
  Picture lockSprite;
  // The marker that points at the newest open level.
  Ref<GameObject> stick;
  // Not read.
  bool multipleLocks = false;
  std::vector<Picture> multipleLockSprite;

  // Sets the locks and sends the marker to the newest open level.
  void Start() override;
  // Plays the click through the scene's MainMenuUI.
  void PlaySound();
  // Starts level `levelNum` (1-based).
  void btnSelectLevel(int levelNum);
  // Back to the main menu.
  void btn_back();
  // Shows the platform's busy indicator in its large style.
  static void startDialog(World& world);

  static void Describe(TypeBuilder<LevelSelection>& t);
};

}  // namespace cw
