/*
 * Keeps one stored flag and two things that must agree with it, the mixer's mute and the icon;
 * Apply sets both together, on waking and after each change.
 */
#include "game/flow/sound_switch.h"

#include "engine/platform/audio_system.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/image.h"
#include "game/core/preferences.h"
#include "game/flow/grown_up_gate.h"

namespace cw {
namespace {

constexpr const char* kKey = "Sound";

}  // namespace

bool SoundSwitch::SoundOn() {
  return Preferences::Of(world()).store().GetInt(kKey, 1) != 0;
}

void SoundSwitch::Awake() {
  Apply(SoundOn());
}

void SoundSwitch::btn_Sound() {
  // The gate may answer after this component is gone, so the callback holds a Ref and tests it
  // before use.
  GrownUpGate::Ask(world(), [ref = Ref<SoundSwitch>(this)] {
    if (!ref) return;
    // Read when the gate is passed, not when the button is pressed.
    const bool on = !ref->SoundOn();
    PreferenceStore& store = Preferences::Of(ref->world()).store();
    store.SetInt(kKey, on ? 1 : 0);
    store.Save();
    ref->Apply(on);
  });
}

void SoundSwitch::Apply(bool on) {
  if (AudioSystem* audio = AudioSystem::Of(world())) audio->mixer().SetMuted(!on);
  if (icon) icon->picture = LoadPicture(world(), on ? "icon:speaker" : "icon:mute");
}

void SoundSwitch::Describe(TypeBuilder<SoundSwitch>& t) {
  t.Field("icon", &SoundSwitch::icon);
  t.Operation("btn_Sound", &SoundSwitch::btn_Sound);
}

}  // namespace cw
