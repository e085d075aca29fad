#pragma once
// The moment a level is won: the camera flies to the level's view of what was built (an active
// object named "CelebrationView"), and the stars pop in one by one, each with a sound. Sits on the
// stars' parent in the level-complete panel and plays each time the panel shows.
#include <vector>

#include "engine/core/registry.h"

namespace cw {

class AudioSource;

class Celebration : public Component {
 public:
  // Popped in this order.
  std::vector<Ref<GameObject>> stars;
  float firstStar = 0.5f;  // seconds after the panel shows
  float starInterval = 0.4f;
  float flyTime = 2.5f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  static void Describe(TypeBuilder<Celebration>& t);

 private:
  void FlyToView();

  AudioSource* pop_ = nullptr;  // the object's audio source
  float clock_ = 0;
  size_t popped_ = 0;
};

}  // namespace cw
