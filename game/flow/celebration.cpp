/*
 * Plays the winning moment from a clock of its own: OnEnable resets the clock and star count,
 * shrinks the stars to nothing and sends the camera off, then Update pops the stars as they fall
 * due. Without a view object or main camera the stars still play.
 */
#include "game/flow/celebration.h"

#include "engine/camera/follow_rig.h"
#include "engine/core/world.h"
#include "engine/platform/audio_source.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/fairy/camera_track.h"

namespace cw {

void Celebration::Awake() {
  pop_ = gameObject().GetComponent<AudioSource>();
}

void Celebration::OnEnable() {
  clock_ = 0;
  popped_ = 0;
  for (auto& star : stars)
    if (star) star->transform().SetLocalScale(Vec3(0));
  FlyToView();
}

void Celebration::Update() {
  clock_ += world().time().deltaTime();
  // A loop, so a long frame catches up. With the default times stars fall due at 0.5, 0.9 and 1.3
  // s; a frame that takes the clock from 0.4 to 1.0 pops two. An empty slot still sounds and
  // counts.
  while (popped_ < stars.size() && clock_ >= firstStar + starInterval * static_cast<float>(popped_)) {
    if (GameObject* star = stars[popped_].get()) Tweens::Scale(star->transform(), 1, 0.35f).SetEase(Ease::OutBack);
    if (pop_) pop_->Play();
    ++popped_;
  }
}

void Celebration::FlyToView() {
  GameObject* view = world().Find("CelebrationView");
  Camera* camera = Camera::Main(world());
  if (!view || !camera) return;
  Transform& eye = camera->transform();
  // The camera leaves the machine it followed, or the track it rode, and glides to the view.
  if (FollowRig* rig = camera->gameObject().GetComponentInParent<FollowRig>()) rig->SetEnabled(false);
  if (CameraTrack* track = camera->gameObject().GetComponent<CameraTrack>()) track->SetEnabled(false);
  Tweens::Move(eye, view->transform().position(), flyTime).SetEase(Ease::InOutQuad);
  Tweens::Rotate(eye, view->transform().eulerAngles(), flyTime).SetEase(Ease::InOutQuad);
}

void Celebration::Describe(TypeBuilder<Celebration>& t) {
  t.Field("stars", &Celebration::stars);
  t.Field("firstStar", &Celebration::firstStar);
  t.Field("starInterval", &Celebration::starInterval);
  t.Field("flyTime", &Celebration::flyTime);
}

}  // namespace cw
