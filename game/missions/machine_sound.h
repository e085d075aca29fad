#pragma once
// The hum of a machine that grows as it moves: the object's looping audio source plays at
// `idleVolume` while it stands and up to `fullVolume` at `fullSpeed`, and falls silent while the
// game is paused.
//   {"type": "AudioSource", "clip": "engine", "loop": true, "playOnAwake": true},
//   {"type": "MachineSound", "fullSpeed": 6}
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace cw {

class AudioSource;

class MachineSound : public Component {
 public:
  float idleVolume = 0.15f;
  float fullVolume = 0.6f;
  float fullSpeed = 6;  // world units per second

  // The volume it is heading for now (tests read it).
  float volume() const { return volume_; }

  void Start() override;
  void Update() override;

  static void Describe(TypeBuilder<MachineSound>& t);

 private:
  AudioSource* source_ = nullptr;
  Vec3 last_{0};
  float volume_ = 0;
};

}  // namespace cw
