#include "game/match/MatchSounds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace peekaboo {

namespace {

constexpr float kTwoPi = 6.28318531f;

// Adds a plucked note: a sine with its octave, fading out over its length.
void AddNote(std::vector<float>& samples, float start, float length, float frequency, float gain) {
    const int first = static_cast<int>(start * MatchSounds::kSampleRate);
    const int count = static_cast<int>(length * MatchSounds::kSampleRate);
    if (static_cast<int>(samples.size()) < first + count)
        samples.resize(static_cast<size_t>(first + count), 0.0f);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / MatchSounds::kSampleRate;
        const float attack = std::min(1.0f, t / 0.01f);
        const float decay = std::exp(-4.0f * t / length);
        const float tone = std::sin(kTwoPi * frequency * t) + 0.3f * std::sin(kTwoPi * 2.0f * frequency * t);
        samples[static_cast<size_t>(first + i)] += gain * attack * decay * tone;
    }
}

std::shared_ptr<const AudioClip> Melody(const char* name, std::initializer_list<float> notes, float step,
                                        float length) {
    std::vector<float> samples;
    float start = 0.0f;
    for (float frequency : notes) {
        AddNote(samples, start, length, frequency, 0.35f);
        start += step;
    }
    return AudioClip::Create(name, std::move(samples), MatchSounds::kSampleRate);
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
        std::vector<float> samples(static_cast<size_t>(kTickingSeconds * kSampleRate), 0.0f);
        for (int second = 0; second < static_cast<int>(kTickingSeconds); ++second) {
            AddNote(samples, static_cast<float>(second), 0.08f, 1200.0f + 40.0f * static_cast<float>(second),
                    0.3f);
        }
        return AudioClip::Create("ticking", std::move(samples), kSampleRate);
    }();
    return clip;
}

}  // namespace peekaboo
