#pragma once
// The grown-ups' sound switch: music and every sound on or off, kept in the store ("Sound", on by
// default) and applied in each scene that carries it. Turning it is behind the grown-up gate.
//   {"type": "SoundSwitch", "icon": "/Canvas/.../btnSound/Icon"}
#include "engine/core/registry.h"

namespace cw {

class Image;

class SoundSwitch : public Component {
 public:
  // The button's icon: a speaker while sound is on, a crossed-out one while it is off (optional).
  Ref<Image> icon;

  // Applies the stored setting.
  void Awake() override;
  // The button: asks the grown-up gate, then turns sound the other way and stores it.
  void btn_Sound();

  static void Describe(TypeBuilder<SoundSwitch>& t);

 private:
  // True unless a grown-up turned sound off.
  bool SoundOn();

  void Apply(bool on);
};

}  // namespace cw
