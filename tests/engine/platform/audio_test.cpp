/*
 * Checks the path a sound takes from WAV bytes to a playing component. The clip tests decode PCM
 * files built in memory by Wav and an ADPCM fixture that they patch in place, and expect each
 * damaged copy to fail with a message that names the fault. The mixer tests call Mix and Advance
 * by hand, so a voice's position depends only on the frames asked for. The source tests run a
 * whole World, whose steps move the sound on.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/audio_clip.h"
#include "engine/platform/audio_source.h"
#include "engine/platform/audio_system.h"
#include "engine/platform/install.h"
#include "engine/platform/mixer.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// WAV numbers are little-endian whatever the host is, so the bytes are shifted out lowest first:
// 0x0803 becomes 03 08 00 00.
void Put32(std::vector<unsigned char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& b, uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}

// A 16-bit PCM WAV file of `frames` frames, every sample `value`.
std::vector<unsigned char> Wav(int channels, int rate, int frames, int16_t value, uint16_t format = 1) {
  std::vector<unsigned char> b{'R', 'I', 'F', 'F'};
  const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
  // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of fmt chunk with its header and 8
  // of data chunk header, 36 in all, plus the samples.
  Put32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // The fmt body is the six fields written next: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
  Put32(b, 16);
  Put16(b, format);
  Put16(b, static_cast<uint16_t>(channels));
  Put32(b, static_cast<uint32_t>(rate));
  Put32(b, static_cast<uint32_t>(rate * channels * 2));
  Put16(b, static_cast<uint16_t>(channels * 2));
  Put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, dataBytes);
  for (int i = 0; i < frames * channels; ++i) Put16(b, static_cast<uint16_t>(value));
  return b;
}

TEST(AudioClip, ReadsWavFilesAndRejectsBadOnes) {
  std::string error;
  // Stereo at half the mixer's rate: mono at the mixer's rate, same length in time.
  auto clip = AudioClip::FromWavBytes("t", Wav(2, AudioClip::kRate / 2, 1000, 16384), &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(clip->length(), 1000.0f / (AudioClip::kRate / 2), 1e-3f);
  // 16384 / 32768 is 0.5, and both channels hold that value, so neither mixing down to mono nor
  // resampling may change it.
  EXPECT_FLOAT_EQ(clip->samples()[100], 0.5f);

  // The data chunk still announces 200 bytes, 100 frames of 2 bytes, but only 190 are left in the
  // file.
  std::vector<unsigned char> truncated = Wav(1, 44100, 100, 1);
  truncated.resize(truncated.size() - 10);
  struct Bad {
    const char* what;
    std::vector<unsigned char> bytes;
    const char* message;
  };
  const Bad bad[] = {
      {"empty", {}, "not a WAV file"},
      {"compressed", Wav(1, 44100, 100, 1, 2), "only PCM"},
      {"truncated", truncated, "past the end"},
      {"no channels", Wav(0, 44100, 100, 1), "channel count"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    // Cleared so that a message from the previous case cannot satisfy this one.
    error.clear();
    EXPECT_FALSE(AudioClip::FromWavBytes("bad.wav", b.bytes, &error));
    EXPECT_NE(error.find(b.message), std::string::npos) << error;
  }
}

// A file that cannot be opened gives an empty vector, not an error, so the caller has to check the
// size.
std::vector<unsigned char> ReadFixture(const std::string& name) {
  std::ifstream in(fs::path(CW_FIXTURES_DIR) / "sounds" / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The fixture: 0.2 s of a 440 Hz sine at half scale, 22050 samples a second, in blocks of 1024 bytes
// (two whole ones and a short last one).
TEST(AudioClip, ReadsImaAdpcmAndRejectsBadOrCutFiles) {
  const std::vector<unsigned char> tone = ReadFixture("tone_adpcm.wav");
  ASSERT_GT(tone.size(), 100u);
  std::string error;
  auto clip = AudioClip::FromWavBytes("tone", tone, &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(clip->length(), 0.2f, 1e-3f);
  // Past the first few milliseconds, where the step size is still growing, it follows the sine closely
  // across every block.
  float worst = 0;
  // Starts 5 ms in, since kRate / 200 samples last 1/200 s at whatever rate the mixer uses.
  for (size_t i = AudioClip::kRate / 200; i < clip->samples().size(); ++i)
    worst = std::max(worst, std::abs(clip->samples()[i] - 0.5f * std::sin(6.2831853f * 440 * i / AudioClip::kRate)));
  EXPECT_LT(worst, 0.05f);

  // The RIFF header takes 12 bytes and each chunk header 8, so fmt starts at 20. Its body is 20
  // bytes here, which puts fact at 40 + 8 = 48, and the 4-byte fact body puts data at 52 + 8 = 60.
  const size_t fmt = 20, fact = 48, data = 60;  // where the fmt, fact and data chunks' bodies start
  // Returns a copy of the tone with some bytes overwritten in place. The size stays the same, so
  // the offsets above hold for the copy too.
  auto with = [&](size_t at, std::initializer_list<unsigned char> bytes) {
    std::vector<unsigned char> b = tone;
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
  };
  std::vector<unsigned char> cut = tone;
  cut.resize(cut.size() - 100);
  // A data chunk that says it ends with a 3-byte block.
  std::vector<unsigned char> stub = with(data - 4, {0x03, 0x08});
  // The patched size is 0x0803 = 2051 bytes, two blocks of 1024 and 3 bytes more. The file is cut
  // to match, otherwise it could be refused for its length before the short block is reached.
  stub.resize(data + 0x803);
  struct Bad {
    const char* what;
    std::vector<unsigned char> bytes;
    const char* message;
  };
  // The patches are little-endian: fact becomes 0x11ff = 4607 samples where 0.2 s holds 4410, and
  // the block size becomes 512 while the samples per block stay those of 1024. Byte 2 of a block
  // header is the step index, and the table has 89 entries, so 88 is the last valid one.
  const Bad bad[] = {
      {"cut short", cut, "past the end"},
      {"more samples said than held", with(fact, {0xff, 0x11}), "cut short"},
      {"a last block too short for its header", stub, "cut short (3 bytes"},
      {"a step past the table", with(data + 2, {89}), "step 89"},
      {"stereo", with(fmt + 2, {2}), "mono"},
      {"block size and samples disagree", with(fmt + 12, {0x00, 0x02}), "block size"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    error.clear();
    EXPECT_FALSE(AudioClip::FromWavBytes("bad.wav", b.bytes, &error));
    EXPECT_NE(error.find(b.message), std::string::npos) << error;
  }
}

TEST(AudioClip, ShippedSoundsAllLoad) {
  World world;
  int count = 0;
  for (const auto& f : fs::directory_iterator(fs::path(CW_CONTENT_DIR) / "sounds")) {
    std::string error;
    auto clip = AudioClip::Load(world, f.path().stem().string(), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_GT(clip->length(), 0.02f) << f.path();
    ++count;
  }
  // With an empty folder the loop would check nothing and the test would still pass.
  EXPECT_GT(count, 0);
  EXPECT_TRUE(fs::exists(fs::path(CW_CONTENT_DIR) / "sounds" / "click.wav"));
}

TEST(Mixer, MixesLoopsPausesAndHolds) {
  Mixer mixer;
  auto half = AudioClip::FromSamples("a", std::vector<float>(4, 0.5f));
  auto quiet = AudioClip::FromSamples("b", std::vector<float>(2, 0.25f));
  const Mixer::VoiceId once = mixer.Play(half, 1, false);
  const Mixer::VoiceId loop = mixer.Play(quiet, 1, true);
  // Two interleaved channels of three frames, so out[0] and out[1] are the first frame and out[2]
  // is the left sample of the second.
  std::vector<float> out(2 * 3);
  mixer.Mix(out.data(), 3);
  EXPECT_FLOAT_EQ(out[0], 0.75f) << "sums";
  EXPECT_FLOAT_EQ(out[1], 0.75f);

  mixer.SetPaused(true);
  // After three of its four frames `once` has one left, so an Advance that ignored the pause would
  // finish it.
  mixer.Advance(100);
  mixer.Mix(out.data(), 3);
  EXPECT_FLOAT_EQ(out[0], 0);
  EXPECT_TRUE(mixer.IsPlaying(once)) << "paused voices hold their place";
  mixer.SetPaused(false);

  mixer.Mix(out.data(), 3);
  EXPECT_FLOAT_EQ(out[0], 0.75f);  // the last frame of `once` with the looping clip
  EXPECT_FLOAT_EQ(out[2], 0.25f);
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(loop));

  // One voice held: it waits, unheard, while the others play on.
  const Mixer::VoiceId held = mixer.Play(half, 1, false);
  mixer.Hold(held, true);
  // 100 frames is far past the clip's 4, so only the hold keeps the voice alive. Once released, an
  // Advance of exactly 4 ends it.
  mixer.Advance(100);
  mixer.Mix(out.data(), 1);
  EXPECT_FLOAT_EQ(out[0], 0.25f) << "the loop alone";
  EXPECT_TRUE(mixer.IsPlaying(held));
  mixer.Hold(held, false);
  mixer.Advance(4);
  EXPECT_FALSE(mixer.IsPlaying(held));
  mixer.Stop(loop);
  EXPECT_FALSE(mixer.IsPlaying(loop));
}

// A fanfare's chord over the music and the stars' pops: together they would pass full scale.
TEST(Mixer, OverlappingSoundsStayUnderFullScaleAndOneSoundPlaysAsItIs) {
  Mixer mixer;
  const auto level = [](float v, float seconds) {
    return AudioClip::FromSamples("c", std::vector<float>(static_cast<size_t>(seconds * AudioClip::kRate), v));
  };
  const auto mix = [&](float seconds) {
    std::vector<float> out(2 * static_cast<size_t>(seconds * AudioClip::kRate));
    mixer.Mix(out.data(), static_cast<int>(out.size() / 2));
    return out;
  };
  mixer.Play(level(0.7f, 0.1f), 1, false);
  EXPECT_FLOAT_EQ(mix(0.05f).back(), 0.7f) << "one sound under the ceiling is left alone";

  // The first sound still has about 0.05 s to run, so the sum is 0.7 - 2 = -1.3 at first and then
  // the full -2.
  mixer.Play(level(-0.7f, 0.2f), 1, false);  // -2 together for a tenth of a second
  mixer.Play(level(-0.6f, 0.1f), 1, false);
  mixer.Play(level(-0.7f, 0.1f), 1, false);
  float peak = 0;
  for (float x : mix(0.2f)) peak = std::max(peak, std::abs(x));
  EXPECT_LT(peak, 0.9f);
  EXPECT_GT(peak, 0.85f) << "held just under full scale, not silenced";

  // The other voices have ended by now, so the last sample of the 0.8 s shows only whether the
  // mixer's gain has come back up.
  mixer.Play(level(0.5f, 1), 1, false);
  EXPECT_NEAR(mix(0.8f).back(), 0.5f, 1e-3f) << "back to its own level once the peak has passed";
}

TEST(AudioSource, PlaysForItsLengthOnTheSilentDevice) {
  World world;
  InstallPlatform(world, EngineOptions{});
  // The timing below relies on there being no device: the clip then moves on with the world's
  // steps and not with real playback.
  ASSERT_FALSE(AudioSystem::Of(world)->hasDevice());
  GameObject* o = world.CreateObject("Menu");
  auto* src = o->AddComponent<AudioSource>();
  src->clip = AudioClip::Tone(440, 0.1f);
  src->Play();
  world.Step();
  EXPECT_TRUE(src->isPlaying());
  AudioSystem::Of(world)->SetPaused(true);
  // Five times the clip's 0.1 s, so it would have ended without the pause.
  world.RunFor(0.5);
  EXPECT_TRUE(src->isPlaying()) << "the global pause holds it";
  AudioSystem::Of(world)->SetPaused(false);
  world.RunFor(0.2);
  EXPECT_FALSE(src->isPlaying());
  // A looping clip does not end by itself, so only SetActive(false) can be what stops it.
  src->loop = true;
  src->Play();
  o->SetActive(false);
  EXPECT_FALSE(src->isPlaying()) << "hiding the object stops its sound";
}

TEST(AudioSource, SceneFilesNameClipsAndBadNamesFailTheLoad) {
  RegisterPlatformComponents();
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("cw_audio_" + std::to_string(getpid()));
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "sounds");
  const auto wav = Wav(1, 44100, 441, 100);
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the scene load reads it.
  std::ofstream(dir / "sounds" / "click.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), wav.size());
  auto scene = [&](const std::string& clip) {
    std::ofstream(dir / "scenes" / "s.json")
        << R"({"objects": [{"name": "Menu", "components": [{"type": "AudioSource", "clip": ")" << clip
        << R"(", "playOnAwake": true}]}]})";
  };
  World world(WorldOptions{dir.string()});
  InstallPlatform(world, EngineOptions{});
  scene("click");
  ASSERT_TRUE(world.LoadSceneNow("s")) << world.loadError();
  EXPECT_TRUE(world.Find("Menu")->GetComponent<AudioSource>()->isPlaying());
  // Rewrites the same scene file with a misspelt name. The error must give both the component
  // field and the missing sound, so that the scene's author can find it.
  scene("clik");
  LogCapture quiet;
  EXPECT_FALSE(world.LoadSceneNow("s"));
  EXPECT_NE(world.loadError().find("AudioSource.clip: no sound 'clik'"), std::string::npos) << world.loadError();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cw
