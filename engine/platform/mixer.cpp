/*
 * Sums playing voices into interleaved stereo. Play hands out an id that the other calls look up;
 * once its voice has ended the id matches nothing and they do nothing. Mix and Advance share Run,
 * which moves voices on and drops finished ones, so sounds last equally long heard or unheard. Run
 * and Limit take no lock and need their caller to hold the mutex.
 */
#include "engine/platform/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/audio_clip.h"

namespace cw {

Mixer::VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  // Run relies on this: a looping voice that wraps to 0 must find a sample there.
  if (!clip || clip->samples().empty()) return 0;
  std::lock_guard lock(mutex_);
  voices_.push_back({next_, std::move(clip), 0, volume, loop});
  return next_++;
}

void Mixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

bool Mixer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

void Mixer::SetVolume(VoiceId voice, float volume) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == voice) v.volume = volume;
}

void Mixer::Hold(VoiceId voice, bool held) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == voice) v.held = held;
}

void Mixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool Mixer::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void Mixer::SetMuted(bool muted) {
  std::lock_guard lock(mutex_);
  muted_ = muted;
}

bool Mixer::muted() const {
  std::lock_guard lock(mutex_);
  return muted_;
}

void Mixer::Mix(float* out, int frames) {
  // Run adds to the buffer, and leaves it alone when paused or muted, so silence is written first.
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  std::lock_guard lock(mutex_);
  Run(muted_ ? nullptr : out, frames);  // muted: the sounds go on, unheard
}

void Mixer::Advance(int frames) {
  std::lock_guard lock(mutex_);
  Run(nullptr, frames);
}

void Mixer::Run(float* out, int frames) {
  if (paused_ || frames <= 0) return;
  for (Voice& v : voices_) {
    if (v.held) continue;
    const std::vector<float>& s = v.clip->samples();
    for (int f = 0; f < frames; ++f) {
      // Checked before reading, so a loop may rest at its end between calls. Three samples over
      // five frames play 0, 1, 2, 0, 1.
      if (v.position >= s.size()) {
        if (!v.loop) break;
        v.position = 0;
      }
      if (out) {
        const float x = s[v.position] * v.volume;
        out[f * 2] += x;
        out[f * 2 + 1] += x;
      }
      ++v.position;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.clip->samples().size(); });
  if (out) Limit(out, frames);
}

void Mixer::Limit(float* out, int frames) {
  constexpr float kCeiling = 0.89f;  // -1 dBFS
  // The gain comes back with a time constant of a tenth of a second.
  const float release = 1 - std::exp(-1.0f / (0.1f * AudioClip::kRate));
  for (int f = 0; f < frames; ++f) {
    float& left = out[f * 2];
    float& right = out[f * 2 + 1];
    gain_ += (1 - gain_) * release;
    const float peak = std::max(std::abs(left), std::abs(right));
    // A peak of 1.6 at full gain brings the gain to 0.89 / 1.6, about 0.56. Both sides share it,
    // which keeps their balance.
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    left *= gain_;
    right *= gain_;
  }
}

}  // namespace cw
