/*
 * Alternates polls of a background load with tweens of the bar, until a poll finds enough progress
 * to make the final fill, whose completion lets the new scene activate.
 */
#include "game/flow/loading.h"

#include "engine/core/scene_switch.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/ads/varno_sdk.h"

namespace cw {

void Loading::Start() {
  world().time().SetTimeScale(1);
  async = world().LoadSceneAsync("GamePlay");
  _Loading();
}

void Loading::_Loading() {
  const float progress = async ? async->progress : 0;
  if (progress >= 0.9f) {
    // The callback holds the load and the world rather than this component.
    Fill(1, 4).OnComplete([load = async, &w = world()] {
      load->allowSceneActivation = true;
      if (VarnoSdk* sdk = VarnoSdk::Instance(w)) sdk->HideBanner();
    });
  } else {
    // At progress 0.4 the bar takes 1 s to reach 0.4, then waits 0.5 s, so polls come about 1.5 s
    // apart.
    Fill(progress, 1).OnComplete([this] { Invoke("_Loading", 0.5f); });
  }
}

Tween Loading::Fill(float to, float seconds) {
  return Tweens::Float(
      gameObject(), [this] { return fillImage ? fillImage->fillAmount : 0.0f; },
      [this](float v) {
        if (fillImage) fillImage->fillAmount = v;
      },
      to, seconds);
}

void Loading::Describe(TypeBuilder<Loading>& t) {
  t.Field("load", &Loading::load);
  t.Field("fillImage", &Loading::fillImage);
  t.Field("count", &Loading::count);
  t.Operation("_Loading", &Loading::_Loading);
}

}  // namespace cw
