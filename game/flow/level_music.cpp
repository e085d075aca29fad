/*
 * Picks one clip by level number, loads it on request and starts it on the AudioSource of the same
 * object.
 */
#include "game/flow/level_music.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/audio_source.h"

namespace cw {

void LevelMusic::Play(int level) {
  auto* source = GetComponent<AudioSource>();
  // Level 1 takes clips[0]; with four clips, level 5 returns here without a warning.
  if (!source || level < 1 || level > static_cast<int>(clips.size())) return;
  std::string error;
  source->clip = AudioClip::Load(world(), clips[level - 1], &error);
  if (!source->clip) {
    Warn("level music: no sound '" + clips[level - 1] + "' (" + error + "); the level plays without music");
    return;
  }
  source->Play();
}

void LevelMusic::Describe(TypeBuilder<LevelMusic>& t) {
  t.Field("clips", &LevelMusic::clips);
}

}  // namespace cw
