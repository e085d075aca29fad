#pragma once
// A sound: mono samples at the mixer's rate, from a WAV file in content/sounds/ or made in code.
// Scene files name clips by file name: "click" (or "clip:click") is content/sounds/click.wav.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace cw {

class AudioClip {
 public:
  static constexpr int kRate = 44100;  // samples per second of every clip

  // Reads a WAV file: PCM (8, 16, 24 or 32-bit integers or 32-bit floats; any channels) or mono IMA
  // ADPCM (the music), at any rate.
  static std::shared_ptr<AudioClip> FromWav(const std::string& path, std::string* error);
  // Parses WAV file contents.
  static std::shared_ptr<AudioClip> FromWavBytes(std::string name, std::span<const unsigned char> bytes,
                                                 std::string* error);
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples);
  // A soft sine tone (rounded start and end, so it does not click).
  static std::shared_ptr<AudioClip> Tone(float hz, float seconds, float volume = 0.5f);
  // content/sounds/NAME.wav, loaded once per world; nullptr with `error` set when it cannot be read.
  static std::shared_ptr<AudioClip> Load(World& world, const std::string& name, std::string* error);
  // Lets the world's copy go (sources playing it keep it).
  static void Unload(World& world, const std::string& name);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  float length() const { return static_cast<float>(samples_.size()) / kRate; }

 private:
  std::string name_;
  std::vector<float> samples_;
};

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  static void Read(const Json& j, std::shared_ptr<AudioClip>& v, LoadContext&);
};

}  // namespace cw
