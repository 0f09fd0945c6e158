/*
 * Builds short clips from plucked notes, each on the first call for it. A function-local static
 * then keeps the clip for the rest of the run, so later calls share it without synthesising again.
 */
#include "game/match/MatchSounds.h"

#include <initializer_list>

#include "engine/audio/AudioClip.h"
#include "game/content/Synthesiser.h"

namespace peekaboo {

namespace {

std::shared_ptr<const AudioClip> Melody(const char* name, std::initializer_list<float> notes, float step,
                                        float length) {
    Synthesiser synth;
    float start = 0.0f;
    for (float frequency : notes) {
        synth.AddPluck(start, length, frequency, 0.35f);
        // Notes overlap when the step is shorter than the length: the win notes start at 0, 0.12,
        // 0.24 and 0.36 s, and the last ends at 0.86 s.
        start += step;
    }
    return synth.Finish(name);
}

}  // namespace

std::shared_ptr<const AudioClip> MatchSounds::Win() {
    static const auto clip = Melody("win", {523.25f, 659.25f, 783.99f, 1046.5f}, 0.12f, 0.5f);
    return clip;
}

std::shared_ptr<const AudioClip> MatchSounds::Lose() {
    static const auto clip = Melody("lose", {392.0f, 349.23f, 311.13f, 261.63f}, 0.22f, 0.6f);
    return clip;
}

std::shared_ptr<const AudioClip> MatchSounds::Ticking() {
    static const auto clip = [] {
        Synthesiser synth(kTickingSeconds);
        for (int second = 0; second < static_cast<int>(kTickingSeconds); ++second) {
            // Ten ticks start at seconds 0 to 9, climbing from 1200 to 1560.
            synth.AddPluck(static_cast<float>(second), 0.08f, 1200.0f + 40.0f * static_cast<float>(second),
                           0.3f);
        }
        return synth.Finish("ticking");
    }();
    return clip;
}

}  // namespace peekaboo
