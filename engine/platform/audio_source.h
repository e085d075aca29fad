#pragma once
// Plays a clip from its object:
//   {"type": "AudioSource", "clip": "click", "volume": 0.8, "loop": false, "playOnAwake": false}
#include <memory>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/platform/audio_clip.h"
#include "engine/platform/mixer.h"

namespace cw {

class AudioSource : public Component {
 public:
  static void Describe(TypeBuilder<AudioSource>& t);

  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;  // starts each time the object is shown

  // Starts the clip from its beginning (stopping what this source played before).
  void Play();
  void Stop();
  bool isPlaying() const;
  // Changes the volume, of the sound already playing too.
  void SetVolume(float v);
  // Holds the sound playing now where it is, or lets it go on.
  void Hold(bool held);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Mixer::VoiceId voice_ = 0;
};

}  // namespace cw
