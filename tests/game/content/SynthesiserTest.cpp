#include "game/content/Synthesiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace peekaboo {
namespace {

// A pluck is a sine with a third of its octave, a 10 ms attack and an exponential fade over its
// length; the synthesiser may compute it any way, but the samples must be that curve, from the
// first sample to the last of a long low note and a short high one, added onto what is there.
TEST(SynthesiserTest, APluckFollowsItsCurveToTheLastSampleAndAddsOntoTheBuffer) {
    struct Case {
        float start;
        float length;
        float hz;
        float gain;
    };
    for (const Case c :
         {Case{0.0f, 2.0f, 55.0f, 0.2f}, Case{0.3f, 0.25f, 1318.5f, 0.5f}, Case{1.0f, 1.0f, 440.0f, 1.0f}}) {
        Synthesiser synth(3.0f);
        std::fill(synth.samples().begin(), synth.samples().end(), 0.125f);
        synth.AddPluck(c.start, c.length, c.hz, c.gain);
        const std::size_t first = Synthesiser::SampleAt(c.start);
        const std::size_t count = Synthesiser::SampleAt(c.length);
        ASSERT_GE(synth.samples().size(), first + count);
        constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / Synthesiser::kSampleRate;
            const double attack = std::min(1.0, t / 0.01);
            const double decay = std::exp(-4.0 * t / c.length);
            const double tone = std::sin(kTwoPi * c.hz * t) + 0.3 * std::sin(2.0 * kTwoPi * c.hz * t);
            ASSERT_NEAR(synth.samples()[first + i], 0.125 + c.gain * attack * decay * tone, 2e-4)
                << c.hz << " Hz, sample " << i;
        }
        if (first > 0) {
            EXPECT_FLOAT_EQ(synth.samples()[first - 1], 0.125f) << "before the note";
        }
        if (first + count < synth.samples().size()) {
            EXPECT_FLOAT_EQ(synth.samples()[first + count], 0.125f) << "after the note";
        }
    }
}

// A sweep glides linearly in pitch: its phase is the running sum of the steps, the curve checked here
// sample by sample for a falling kick and a rising chirp.
TEST(SynthesiserTest, ASweepGlidesAlongItsPhaseCurve) {
    struct Case {
        float seconds;
        float fromHz;
        float toHz;
        float decay;
    };
    for (const Case c : {Case{0.25f, 140.0f, 45.0f, 14.0f}, Case{0.1f, 220.0f, 880.0f, 30.0f}}) {
        Synthesiser synth(1.0f);
        synth.AddSweep(0.5f, c.seconds, c.fromHz, c.toHz, c.decay, 0.4f);
        const std::size_t first = Synthesiser::SampleAt(0.5f);
        double phase = 0.0;
        for (std::size_t i = 0; i < Synthesiser::SampleAt(c.seconds); ++i) {
            const double t = static_cast<double>(i) / Synthesiser::kSampleRate;
            phase += 2.0 * std::numbers::pi * (c.fromHz + (c.toHz - c.fromHz) * (t / c.seconds)) /
                     Synthesiser::kSampleRate;
            const double expected = 0.4 * std::min(1.0, t / 0.005) * std::exp(-t * c.decay) *
                                    (std::sin(phase) + 0.3 * std::sin(2 * phase));
            ASSERT_NEAR(synth.samples()[first + i], expected, 2e-4) << c.fromHz << " Hz, sample " << i;
        }
    }
}

}  // namespace
}  // namespace peekaboo
