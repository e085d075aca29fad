#include "game/missions/machine_sound.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/platform/audio_source.h"

namespace cw {

void MachineSound::Start() {
  source_ = gameObject().GetComponent<AudioSource>();
  last_ = transform().position();
  volume_ = idleVolume;
  if (source_) source_->SetVolume(volume_);
}

void MachineSound::Update() {
  const Time& time = world().time();
  const Vec3 at = transform().position();
  float target = 0;  // paused: silent
  if (time.deltaTime() > 0) {
    const float speed = glm::length(at - last_) / time.deltaTime();
    target = idleVolume + (fullVolume - idleVolume) * std::clamp(speed / fullSpeed, 0.0f, 1.0f);
  }
  last_ = at;
  // Eases towards the target in about a fifth of a second, on real time so a pause fades it too.
  const float k = std::min(1.0f, time.unscaledDeltaTime() * 5);
  volume_ += (target - volume_) * k;
  if (source_) source_->SetVolume(volume_);
}

void MachineSound::Describe(TypeBuilder<MachineSound>& t) {
  t.Field("idleVolume", &MachineSound::idleVolume);
  t.Field("fullVolume", &MachineSound::fullVolume);
  t.Field("fullSpeed", &MachineSound::fullSpeed);
}

}  // namespace cw
