#pragma once

namespace peekaboo {

class AudioMixer;

// The two stored on/off switches and the mixer volumes they drive. "Sound" silences the sound
// effects ("EffectVolume") and "Music" the background music ("MusicVolume"); a stored 1 is on and
// anything else off. This is the one place that writes a switch into the mixer.
class SoundSwitches {
  public:
    enum class Switch { Sound, Music };

    static constexpr float kOnDb = 0.0f;
    static constexpr float kOffDb = -80.0f;

    static const char* Key(Switch which);
    static const char* MixerParameter(Switch which);

    static bool IsOn(Switch which);
    // Sets the switch's mixer parameter (when there is a mixer) from its stored value; returns whether
    // it is on.
    static bool Apply(Switch which, AudioMixer* mixer);
    static void ApplyAll(AudioMixer* mixer);
    // Flips the stored switch (anything but 1 counts as off, so it turns on), applies the new state to
    // the mixer and returns it.
    static bool Toggle(Switch which, AudioMixer* mixer);
};

}  // namespace peekaboo
