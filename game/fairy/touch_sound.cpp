/*
 * When a collider enters, its object's name must equal touching exactly; then this object's
 * AudioSource plays, or nothing happens if it has none.
 */
#include "game/fairy/touch_sound.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/platform/audio_source.h"

namespace cw {

void TouchSound::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name() != touching) return;
  if (auto* sound = GetComponent<AudioSource>()) sound->Play();
}

void TouchSound::Describe(TypeBuilder<TouchSound>& t) {
  t.Field("touching", &TouchSound::touching);
}

}  // namespace cw
