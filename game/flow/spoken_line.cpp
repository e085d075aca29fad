#include "game/flow/spoken_line.h"

#include <filesystem>

#include "engine/core/world.h"
#include "engine/platform/audio_clip.h"
#include "engine/platform/audio_source.h"

namespace cw {

std::string SpokenLine::VoiceDir(const World& world) {
  // An installed game keeps its voices beside its content; a build, in its own folder.
  const std::filesystem::path beside = std::filesystem::path(world.options().contentDir) / ".." / "voices";
  std::error_code ec;
  if (std::filesystem::is_directory(beside, ec)) return beside.lexically_normal().string();
  return CW_VOICE_DIR;
}

void SpokenLine::Awake() {
  source_ = gameObject().GetComponent<AudioSource>();
  if (!source_) source_ = gameObject().AddComponent<AudioSource>();
}

void SpokenLine::OnEnable() {
  if (sayOnEnable) Replay();
}

void SpokenLine::Update() {
  const bool paused = !world().time().running();
  if (paused == held_ || !source_) return;
  held_ = paused;
  source_->Hold(paused);
}

void SpokenLine::Say(const std::string& key) {
  line = key;
  Replay();
}

void SpokenLine::Replay() {
  if (!source_ || line.empty()) return;
  const std::string path = VoiceDir(world()) + "/" + line + ".wav";
  if (!source_->clip || source_->clip->name() != path) {
    // A build made without a speech synthesizer has no sound: the line stays silent.
    std::string error;
    source_->clip = AudioClip::FromWav(path, &error);
    if (!source_->clip) return;
  }
  source_->Play();
  if (held_) source_->Hold(true);  // said while paused: it starts when the game goes on
  spoken_ = line;
}

void SpokenLine::Echo(const SpokenLine& other) {
  // The clip is handed over first so that Replay finds a matching name and skips the load. If the
  // other object's clip belongs to a different line, the names differ and the file is read.
  if (source_ && other.source_ && other.source_->clip) source_->clip = other.source_->clip;
  Say(other.line);
}

bool SpokenLine::isSpeaking() const {
  return source_ && source_->isPlaying();
}

void SpokenLine::Describe(TypeBuilder<SpokenLine>& t) {
  t.Field("line", &SpokenLine::line);
  t.Field("sayOnEnable", &SpokenLine::sayOnEnable);
  t.Operation("Say", &SpokenLine::Say);
  t.Operation("Replay", &SpokenLine::Replay);
}

}  // namespace cw
