#pragma once
// Speaks one of the game's lines (a sound made at build time from content/speech/lines.tsv), for
// children who cannot read yet: the briefing card says its mission, the story screen its story.
// While the game is paused or held (a full-screen ad) a line waits where it is, as the story's
// scrolling text does.
//   {"type": "SpokenLine", "line": "story", "sayOnEnable": true}
#include <string>

#include "engine/core/registry.h"

namespace cw {

class AudioSource;

class SpokenLine : public Component {
 public:
  // The line's key in content/speech/lines.tsv ("mission2").
  std::string line;
  // Speaks the line each time the object is shown.
  bool sayOnEnable = false;

  // Speaks `key` (and remembers it for Replay); a line the build has no sound for stays silent.
  void Say(const std::string& key);
  // Speaks the current line again from its start (the speaker button).
  void Replay();
  // Speaks the line `other` holds, with the sound it has already loaded (no file is read).
  void Echo(const SpokenLine& other);
  // True while the line is being spoken; `spoken()` is the key of the sound last started.
  bool isSpeaking() const;
  const std::string& spoken() const { return spoken_; }

  // Where this build keeps its spoken lines.
  static std::string VoiceDir(const World& world);

  void Awake() override;
  void OnEnable() override;
  // Holds the line while game time stands still.
  void Update() override;

  static void Describe(TypeBuilder<SpokenLine>& t);

 private:
  // Plays through the object's audio source (added when the scene gave none).
  AudioSource* source_ = nullptr;
  std::string spoken_;
  bool held_ = false;
};

}  // namespace cw
