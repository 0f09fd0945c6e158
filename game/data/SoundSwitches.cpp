/*
 * Maps each switch to a preference key and a mixer parameter, and keeps the two in step. Apply
 * carries the stored state to the mixer; Toggle changes both.
 */
#include "game/data/SoundSwitches.h"

#include "engine/audio/AudioMixer.h"
#include "engine/platform/Preferences.h"
#include "game/data/ConstManager.h"

namespace peekaboo {

const char* SoundSwitches::Key(Switch which) {
    return which == Switch::Sound ? ConstManager::SOUND : ConstManager::MUSIC;
}

const char* SoundSwitches::MixerParameter(Switch which) {
    return which == Switch::Sound ? ConstManager::EffectVolume : ConstManager::MusicVolume;
}

bool SoundSwitches::IsOn(Switch which) {
    // An absent key reads as 0, so a switch never stored is off.
    return Preferences::GetInt(Key(which), 0) == 1;
}

bool SoundSwitches::Apply(Switch which, AudioMixer* mixer) {
    const bool on = IsOn(which);
    if (mixer) mixer->SetFloat(MixerParameter(which), on ? kOnDb : kOffDb);
    return on;
}

void SoundSwitches::ApplyAll(AudioMixer* mixer) {
    Apply(Switch::Sound, mixer);
    Apply(Switch::Music, mixer);
}

bool SoundSwitches::Toggle(Switch which, AudioMixer* mixer) {
    const bool on = !IsOn(which);
    if (mixer) mixer->SetFloat(MixerParameter(which), on ? kOnDb : kOffDb);
    // Stored even without a mixer, so a later Apply can bring the mixer in line.
    Preferences::SetInt(Key(which), on ? 1 : 0);
    return on;
}

}  // namespace peekaboo
