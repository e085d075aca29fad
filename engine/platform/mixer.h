#pragma once
// Mixes the playing sounds into stereo frames. The audio device's thread pulls from it, so every
// call locks.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace cw {

class AudioClip;

class Mixer {
 public:
  using VoiceId = uint64_t;

  // Starts a clip; returns its voice (0 for no clip).
  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice) const;
  void SetVolume(VoiceId voice, float volume);
  // Holds one voice where it is (a spoken line while the game is paused), or lets it go on.
  void Hold(VoiceId voice, bool held);
  // The global pause: every voice holds where it is until un-paused.
  void SetPaused(bool paused);
  bool paused() const;
  // The sound switch: muted, every sound goes on playing unheard (unlike the pause, which holds it).
  void SetMuted(bool muted);
  bool muted() const;
  // Writes `frames` stereo frames (left, right interleaved) and moves the voices on.
  void Mix(float* out, int frames);
  // Moves the voices on without producing sound (the silent device).
  void Advance(int frames);

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    size_t position;
    float volume;
    bool loop;
    bool held = false;
  };
  void Run(float* out, int frames);
  // Keeps the mix under full scale: where sounds together would pass it, the gain drops at once to
  // just under it and comes back smoothly, so they play a little quieter instead of clipping. One
  // sound at its own level passes untouched.
  void Limit(float* out, int frames);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
  bool paused_ = false;
  bool muted_ = false;
  float gain_ = 1;  // the limiter's
};

}  // namespace cw
