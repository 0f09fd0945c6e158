#include "game/content/BackgroundMusic.h"

#include <array>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "game/content/Synthesiser.h"

namespace peekaboo {

namespace {

constexpr float kBeat = 60.0f / BackgroundMusic::kBeatsPerMinute;
constexpr float kEighth = kBeat * 0.5f;
constexpr float kBar = kBeat * 4.0f;

float Hz(int midiNote) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

// One bar a chord: C, A minor, F, G, as MIDI notes (root first).
constexpr std::array<std::array<int, 3>, 4> kChords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};

// Eight eighths a bar, MIDI notes from the C major pentatonic, 0 a rest. Two four-bar phrases, a
// call and its answer; the answer's last bar leads back to the start.
constexpr std::array<std::array<int, 8>, 8> kPhrases{{
    {76, 0, 79, 0, 81, 79, 76, 0},
    {72, 0, 76, 0, 74, 72, 69, 0},
    {69, 0, 72, 0, 74, 0, 72, 69},
    {67, 0, 74, 0, 79, 0, 0, 0},
    {79, 0, 76, 0, 74, 76, 79, 0},
    {81, 0, 79, 76, 0, 74, 72, 0},
    {72, 0, 74, 0, 76, 0, 74, 72},
    {74, 0, 0, 0, 67, 0, 72, 74},
}};

void AddBar(Synthesiser& synth, int bar, SynthNoise& noise) {
    const float start = static_cast<float>(bar) * kBar;
    const std::array<int, 3>& chord = kChords[static_cast<size_t>(bar % 4)];

    // Soft chords, struck on the bar and again on its third beat.
    for (float at : {0.0f, 2.0f * kBeat}) {
        for (int note : chord)
            synth.AddPluck(start + at, 2.0f * kBeat, Hz(note), 0.05f);
    }
    // The bass walks root, root, fifth, root in eighths, two octaves down.
    const int root = chord[0] - 24;
    constexpr std::array<int, 8> kBassSteps{0, 0, 7, 0, 0, 0, 7, 12};
    for (int i = 0; i < 8; ++i)
        synth.AddPluck(start + static_cast<float>(i) * kEighth, kEighth * 1.6f,
                       Hz(root + kBassSteps[static_cast<size_t>(i)]), i % 2 == 0 ? 0.22f : 0.14f);

    const std::array<int, 8>& melody = kPhrases[static_cast<size_t>(bar % 8)];
    // The last time round the melody sits an octave up for a lift before the loop.
    const int lift = bar >= 12 ? 12 : 0;
    for (int i = 0; i < 8; ++i) {
        const int note = melody[static_cast<size_t>(i)];
        if (note != 0) synth.AddPluck(start + static_cast<float>(i) * kEighth, 0.5f, Hz(note + lift), 0.16f);
    }

    // Hats throughout; kick and snare from the fifth bar on.
    for (int i = 0; i < 8; ++i)
        synth.AddThump(start + static_cast<float>(i) * kEighth, 0.05f, i % 2 == 0 ? 0.05f : 0.03f, 0.95f,
                       noise);
    if (bar < 4) return;
    for (float beat : {0.0f, 2.0f, 2.5f})
        synth.AddSweep(start + beat * kBeat, 0.25f, 140.0f, 45.0f, 14.0f, 0.45f);
    for (float beat : {1.0f, 3.0f}) {
        synth.AddThump(start + beat * kBeat, 0.18f, 0.22f, 0.55f, noise);
        synth.AddSweep(start + beat * kBeat, 0.1f, 220.0f, 180.0f, 30.0f, 0.08f);
    }
}

}  // namespace

std::shared_ptr<const AudioClip> BackgroundMusic::Track() {
    static const auto clip = [] {
        Synthesiser synth(kSeconds);
        SynthNoise noise(0x5eed);
        for (int bar = 0; bar < kBars; ++bar)
            AddBar(synth, bar, noise);
        synth.WrapAt(kSeconds);
        synth.Normalise(0.6f);
        return synth.Finish("music");
    }();
    return clip;
}

}  // namespace peekaboo
