#pragma once
// The sound output of a world: the mixer, played through SDL audio in a window build or through a
// silent device (voices still run their length) headless, and the global audio pause.
#include <cstdint>

#include "engine/core/world.h"
#include "engine/platform/mixer.h"

namespace cw {

class AudioSystem : public Subsystem {
 public:
  // `useDevice` opens the sound card (window builds); otherwise the output is silent.
  AudioSystem(World& world, bool useDevice);
  ~AudioSystem() override;
  static AudioSystem* Of(World& world) { return world.Get<AudioSystem>(); }

  Mixer& mixer() { return mixer_; }
  // The global pause: holds every sound where it is.
  void SetPaused(bool paused) { mixer_.SetPaused(paused); }
  bool paused() const { return mixer_.paused(); }
  // True when sound goes to a real device.
  bool hasDevice() const { return device_ != 0; }

  void OnRender() override;

 private:
  World& world_;
  Mixer mixer_;
  uint32_t device_ = 0;
  double pendingFrames_ = 0;  // silent device: frames owed to the voices
};

}  // namespace cw
