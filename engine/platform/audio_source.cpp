/*
 * Plays one mixer voice at a time for its component. Play stores the id the mixer returns in
 * voice_, and the other calls act through that id; 0 means there is no voice to act on. In a world
 * without an AudioSystem, Play starts nothing and isPlaying is false.
 */
#include "engine/platform/audio_source.h"

#include "engine/core/world.h"
#include "engine/platform/audio_system.h"

namespace cw {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Operation("Play", &AudioSource::Play);
  t.Operation("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
  AudioSystem* audio = AudioSystem::Of(world());
  if (!audio) return;
  // voice_ holds a single id, so the earlier sound must end before its id is overwritten;
  // otherwise nothing here could stop it.
  Stop();
  voice_ = audio->mixer().Play(clip, volume, loop);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = AudioSystem::Of(world()); audio && voice_) audio->mixer().Stop(voice_);
  voice_ = 0;
}

void AudioSource::SetVolume(float v) {
  // Stored even when nothing is playing, so the next Play starts at this volume.
  volume = v;
  if (AudioSystem* audio = AudioSystem::Of(world()); audio && voice_) audio->mixer().SetVolume(voice_, v);
}

void AudioSource::Hold(bool held) {
  if (AudioSystem* audio = AudioSystem::Of(world()); audio && voice_) audio->mixer().Hold(voice_, held);
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = AudioSystem::Of(world());
  return audio && voice_ && audio->mixer().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace cw
