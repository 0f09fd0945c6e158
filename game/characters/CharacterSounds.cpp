/*
 * Builds the characters' sound effects in code instead of loading them. Each function makes its
 * clip on the first call, keeps it in a function-local static and hands out the same shared clip
 * from then on, so characters share one copy of each sound.
 */
#include "game/characters/CharacterSounds.h"

#include "engine/audio/AudioClip.h"
#include "game/content/Synthesiser.h"

namespace peekaboo {

std::shared_ptr<const AudioClip> CharacterSounds::FootSteps() {
    // The language runs this initialiser once, even if several threads make the first call
    // together. The synthesiser and noise source are locals of the lambda, and only the finished
    // clip outlives it.
    static const std::shared_ptr<const AudioClip> clip = [] {
        Synthesiser synth(0.5f);
        SynthNoise noise(7);
        synth.AddThump(0.0f, 0.12f, 0.9f, 0.15f, noise);
        synth.AddThump(0.25f, 0.12f, 0.8f, 0.12f, noise);
        return synth.Finish("FootSteps");
    }();
    return clip;
}

std::shared_ptr<const AudioClip> CharacterSounds::Caught() {
    static const std::shared_ptr<const AudioClip> clip = [] {
        Synthesiser synth;
        synth.AddSweep(0.0f, 0.45f, 520.0f, 180.0f, 5.0f, 0.35f);
        SynthNoise noise(11);
        // Added to the same synthesiser as the sweep before Finish, so both sounds end up in one
        // clip.
        synth.AddThump(0.0f, 0.2f, 0.6f, 0.3f, noise);
        return synth.Finish("Caught");
    }();
    return clip;
}

std::shared_ptr<const AudioClip> CharacterSounds::Rescued() {
    static const std::shared_ptr<const AudioClip> clip = [] {
        Synthesiser synth;
        synth.AddSweep(0.0f, 0.35f, 440.0f, 1320.0f, 6.0f, 0.35f);
        return synth.Finish("Rescued");
    }();
    return clip;
}

std::shared_ptr<const AudioClip> CharacterSounds::Bite() {
    static const std::shared_ptr<const AudioClip> clip = [] {
        Synthesiser synth(0.4f);
        SynthNoise noise(23);
        synth.AddThump(0.0f, 0.15f, 1.0f, 0.6f, noise);
        synth.AddThump(0.12f, 0.2f, 0.8f, 0.4f, noise);
        return synth.Finish("Bite");
    }();
    return clip;
}

}  // namespace peekaboo
