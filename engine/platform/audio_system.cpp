#include "engine/platform/audio_system.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "engine/core/log.h"
#include "engine/platform/audio_clip.h"
#include "engine/platform/sdl_library.h"

namespace cw {
namespace {

void Pull(void* mixer, Uint8* stream, int bytes) {
  static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

#if defined(__linux__)
// ALSA's library prints lines of its own for every device SDL tries; the warnings below say it once.
void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}

// SDL brings ALSA in, so its error handler is set in the copy SDL loaded, if it did.
void QuietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!alsa) return;
  using Handler = decltype(&IgnoreAlsa);
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsa);
  dlclose(alsa);  // SDL keeps it loaded
}
#else
void QuietAlsa() {}
#endif

}  // namespace

AudioSystem::AudioSystem(World& world, bool useDevice) : world_(world) {
  if (!useDevice) return;
  if (!Sdl()) {
    Warn("audio: no SDL to play through; playing silently");
    return;
  }
  QuietAlsa();
  if (Sdl()->InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Warn(fmt::format("audio: no sound device ({}); playing silently", Sdl()->GetError()));
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = AudioClip::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Pull;
  want.userdata = &mixer_;
  device_ = Sdl()->OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Warn(fmt::format("audio: cannot open the sound device ({}); playing silently", Sdl()->GetError()));
    Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Sdl()->PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
  if (device_ == 0) return;
  Sdl()->CloseAudioDevice(device_);
  Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::OnRender() {
  if (device_ != 0) return;
  // Silent output keeps pace with the frames, so sounds end when they would have been heard out.
  pendingFrames_ += world_.time().unscaledDeltaTime() * AudioClip::kRate;
  const int frames = static_cast<int>(pendingFrames_);
  pendingFrames_ -= frames;
  mixer_.Advance(frames);
}

}  // namespace cw
