#pragma once
// The loading scene: loads the gameplay scene in the background, fills the progress bar as the
// load goes on, and lets the new scene take over once the bar is full.
#include <memory>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace cw {

class Image;
class Slider;

class Loading : public Component {
 public:
  // Not read.
  Ref<Slider> load;
  // The progress bar.
  Ref<Image> fillImage;
  // Not read.
  int count = 0;
  // The background load of the gameplay scene.
  std::shared_ptr<AsyncSceneLoad> async;

  // Starts the background load of the gameplay scene and the first poll.
  void Start() override;
  // One poll of the load: fill towards its progress and poll again, or fill up and activate.
  void _Loading();

  static void Describe(TypeBuilder<Loading>& t);

 private:
  // Tweens the bar's fill amount to `to` over `seconds`.
  Tween Fill(float to, float seconds);
};

}  // namespace cw
