/*
 * Turns WAV bytes, raw samples or a generated tone into mono float clips at the mixer's rate,
 * kRate. File loading goes from a sound's name to a path, through the world's asset store, then
 * into the WAV parser, which checks the header, decodes, mixes channels down and resamples.
 * Failures there come back as a null clip plus an optional message; the scene-field reader at the
 * end turns them into ContentError.
 */
#include "engine/platform/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include "engine/core/read_file.h"
#include "engine/core/world.h"
#include "engine/platform/ima_adpcm.h"

namespace cw {
namespace {

// Builds the value byte by byte, lowest first, so p needs no alignment. The top byte is widened to
// unsigned before its shift, since 0x80 and above would not fit a signed int.
uint32_t U32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
constexpr int kImaAdpcmFormat = 0x11;

uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// One sample scaled to about -1..1. The caller passes isFloat only for 32-bit data, as that branch
// reads four bytes whatever bits says.
float Sample(const unsigned char* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::memcpy(&f, p, 4);
    // A NaN or infinity becomes silence here, as it would otherwise spread through the channel
    // average and the resampling.
    return std::isfinite(f) ? f : 0.0f;
  }
  switch (bits) {
    case 8:
      // 8-bit WAV samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about
      // 0.992.
      return (p[0] - 128) / 128.0f;
    case 16:
      return static_cast<int16_t>(U16(p)) / 32768.0f;
    case 24:
      // The three bytes go into the top of the word so that their sign bit becomes the word's own.
      // FF FF FF becomes 0xFFFFFF00, that is -256, which is -1/8388608 after the division.
      return static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                  static_cast<uint32_t>(p[2]) << 24) /
             2147483648.0f;
    default:
      return static_cast<int32_t>(U32(p)) / 2147483648.0f;
  }
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string name, std::span<const unsigned char> b,
                                                   std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
    if (error) *error = name + ": " + why;
    return nullptr;
  };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return fail("not a WAV file");
  int format = 0, channels = 0, rate = 0, bits = 0;
  size_t blockBytes = 0, blockSamples = 0;
  std::optional<size_t> declaredFrames;  // the "fact" chunk's count of samples, in compressed files
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  // Chunks are only collected here and judged after the loop, so their order does not matter; a
  // repeated chunk overrides the earlier one.
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = U32(&b[at + 4]);
    const size_t body = at + 8;
    // Subtracting from the file size, which the loop condition keeps at or above body, avoids the
    // overflow that body + size could have where size_t is 32 bits.
    if (size > b.size() - body) return fail("a chunk runs past the end of the file");
    if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
      format = U16(&b[body]);
      channels = U16(&b[body + 2]);
      // A rate too large for int turns negative and is refused by the range check below.
      rate = static_cast<int>(U32(&b[body + 4]));
      blockBytes = U16(&b[body + 12]);
      bits = U16(&b[body + 14]);
      if (size >= 20) blockSamples = U16(&b[body + 18]);
      if (format == 0xFFFE && size >= 26) format = U16(&b[body + 24]);  // extensible: the sub-format
    } else if (std::memcmp(&b[at], "fact", 4) == 0 && size >= 4) {
      declaredFrames = U32(&b[body]);
    } else if (std::memcmp(&b[at], "data", 4) == 0) {
      data = &b[body];
      dataSize = size;
    }
    // Chunks are padded to an even length: a size of 5 moves on by 6. If the last pad byte is
    // absent, the loop simply ends.
    at = body + size + (size & 1);
  }
  const bool isFloat = format == 3 && bits == 32;
  const bool isAdpcm = format == kImaAdpcmFormat;
  if (format != 1 && !isFloat && !isAdpcm) return fail("only PCM, IMA ADPCM or 32-bit float WAV files are supported");
  if (!isFloat && !isAdpcm && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return fail("unsupported sample size");
  if (channels < 1 || rate < 1000 || rate > 384000) return fail("bad channel count or sample rate");
  if (!data) return fail("no sound data");

  std::vector<float> mono;
  if (isAdpcm) {
    if (channels != 1 || bits != 4) return fail("IMA ADPCM sound must be mono, 4 bits a sample");
    if (blockBytes < 5 || blockSamples != ImaAdpcmBlockSamples(blockBytes))
      return fail("bad IMA ADPCM block size (" + std::to_string(blockBytes) + " bytes for " +
                  std::to_string(blockSamples) + " samples)");
    std::string why;
    auto decoded = DecodeImaAdpcm({data, dataSize}, blockBytes, declaredFrames, why);
    if (!decoded) return fail(why);
    mono = std::move(*decoded);
  } else {
    // The checks above leave at least one channel and 8 bits, so frameBytes is never zero. An
    // incomplete last frame is dropped: 10 bytes of 16-bit stereo give 2 frames.
    const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
    mono.resize(dataSize / frameBytes);
    for (size_t f = 0; f < mono.size(); ++f) {
      float sum = 0;
      for (int c = 0; c < channels; ++c) sum += Sample(data + f * frameBytes + c * (bits / 8), bits, isFloat);
      mono[f] = sum / static_cast<float>(channels);
    }
  }
  const size_t frames = mono.size();
  // Interpolation needs two neighbours, and frames - 2 below would wrap around for fewer, so an
  // empty or one-sample sound is kept as it is.
  if (rate == kRate || frames < 2) return FromSamples(std::move(name), std::move(mono));
  // Linear resampling to the mixer's rate.
  const double step = static_cast<double>(rate) / kRate;
  // Sized so that the last position does not pass the last input sample. At half the mixer's rate
  // step is 0.5, and 4 frames give 3 / 0.5 + 1 = 7 samples.
  std::vector<float> out(static_cast<size_t>(static_cast<double>(frames - 1) / step) + 1);
  for (size_t i = 0; i < out.size(); ++i) {
    const double pos = static_cast<double>(i) * step;
    // Capped so that k + 1 stays in range. In that example the last position is 3, so k is 2 and t
    // is 1, which yields exactly mono[3].
    const size_t k = std::min(static_cast<size_t>(pos), frames - 2);
    const float t = static_cast<float>(pos - static_cast<double>(k));
    out[i] = mono[k] + (mono[k + 1] - mono[k]) * t;
  }
  return FromSamples(std::move(name), std::move(out));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& path, std::string* error) {
  const std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) {
    if (error) *error = path + ": cannot open the file";
    return nullptr;
  }
  return FromWavBytes(path, {reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()}, error);
}

// Takes the samples as mono at kRate already; nothing is converted or checked here.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->samples_ = std::move(samples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Tone(float hz, float seconds, float volume) {
  // A negative length counts as zero and gives an empty clip.
  const size_t n = static_cast<size_t>(std::max(0.0f, seconds) * kRate);
  std::vector<float> s(n);
  const float edge = 0.01f * kRate;  // 10 ms fade in and out
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i);
    // The smallest of the three wins, so a tone shorter than both fades together never reaches
    // full volume: one of 10 ms peaks at half.
    const float fade = std::min({1.0f, t / edge, static_cast<float>(n - i) / edge});
    s[i] = volume * fade * std::sin(6.2831853f * hz * t / kRate);
  }
  return FromSamples("tone", std::move(s));
}

std::shared_ptr<AudioClip> AudioClip::Load(World& world, const std::string& name, std::string* error) {
  const std::string path = world.options().contentDir + "/sounds/" + name + ".wav";
  auto read = [&] {
    auto clip = FromWav(path, error);
    // FromWav names the clip after its path, which suits error messages; a loaded clip gets the
    // short name instead.
    if (clip) clip->name_ = name;
    return clip;
  };
  return world.Assets<AudioClip>().Load(path, read);
}

void AudioClip::Unload(World& world, const std::string& name) {
  // Must build the same path as Load, since that is the key the clip was stored under.
  world.Assets<AudioClip>().Unload(world.options().contentDir + "/sounds/" + name + ".wav");
}

void FieldCodec<std::shared_ptr<AudioClip>>::Read(const Json& j, std::shared_ptr<AudioClip>& v, LoadContext& ctx) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) throw ContentError("expected a sound's name, e.g. \"click\" for content/sounds/click.wav");
  std::string name = j.get<std::string>();
  if (name.rfind("clip:", 0) == 0) name = name.substr(5);
  // Checked after the prefix is removed, so a bare "clip:" is refused as empty. The name becomes
  // part of a path in Load, hence no slash or "..".
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    throw ContentError("'" + name + "' is not a sound name (a file name in content/sounds without .wav)");
  std::string error;
  v = AudioClip::Load(ctx.world(), name, &error);
  if (!v) throw ContentError("no sound '" + name + "': " + error);
}

}  // namespace cw
