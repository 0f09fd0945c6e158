#include "game/content/Synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace peekaboo {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
}  // namespace

// The unsigned state wraps at 32 bits, so a seed always gives the same sequence.
float SynthNoise::Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 to just under 2. From state 0
    // the first value is about -0.53.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

Synthesiser::Synthesiser(float seconds) {
    // Room for notes ringing on past the end (WrapAt folds them back), so a long buffer such as
    // the music's never grows by doubling: that would hold twice the memory, and briefly three times.
    samples_.reserve(SampleAt(seconds + kTailSeconds));
    samples_.resize(SampleAt(seconds), 0.0f);
}

void Synthesiser::Reach(std::size_t end) {
    if (samples_.size() < end) samples_.resize(end, 0.0f);
}

void Synthesiser::AddPluck(float start, float length, float hz, float gain) {
    const std::size_t first = SampleAt(start);
    const std::size_t count = SampleAt(length);
    Reach(first + count);
    // The sine turns as a unit phasor and the fade as a running product: a multiply-add a sample
    // instead of two sines and an exponential (the music is mostly plucks). In double, so a long
    // note neither drifts in pitch nor in level.
    const double turn = static_cast<double>(kTwoPi) * hz / kSampleRate;
    const double turnCos = std::cos(turn);
    const double turnSin = std::sin(turn);
    const double fade = std::exp(-4.0 / (static_cast<double>(length) * kSampleRate));
    double re = 1.0;  // cos of the phase
    double im = 0.0;  // sin of the phase
    double decay = 1.0;
    float* out = samples_.data() + first;
    const std::size_t attackEnd = std::min(count, SampleAt(0.01f) + 1);
    for (std::size_t i = 0; i < count; ++i) {
        // The attack is a ramp over its first 10 ms, then 1.
        const float attack = i < attackEnd ? std::min(1.0f, TimeOf(i) / 0.01f) : 1.0f;
        const double tone = im * (1.0 + 0.6 * re);  // sin x + 0.3 sin 2x, as sin 2x = 2 sin x cos x
        out[i] += gain * attack * static_cast<float>(decay * tone);
        const double nextRe = re * turnCos - im * turnSin;
        im = re * turnSin + im * turnCos;
        re = nextRe;
        decay *= fade;
    }
}

// Does not grow the buffer, so its length must be set beforehand.
void Synthesiser::AddChime(float start, float hz, float gain, float decayPerSecond) {
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const float local = TimeOf(i) - start;
        if (local < 0.0f) continue;
        const float attack = std::fmin(1.0f, local / 0.004f);
        samples_[i] += gain * attack * std::exp(-local * decayPerSecond) * std::sin(kTwoPi * hz * local);
    }
}

void Synthesiser::AddSweep(float start, float seconds, float fromHz, float toHz, float decayPerSecond,
                           float gain) {
    const std::size_t first = SampleAt(start);
    const std::size_t count = SampleAt(seconds);
    Reach(first + count);
    // The pitch glides linearly, so the phase step grows by the same amount every sample: the
    // phasor turns by a step that itself turns by a fixed angle, with no sine in the loop.
    const double slope = (static_cast<double>(toHz) - fromHz) / seconds / kSampleRate;  // Hz a sample
    const double perHz = static_cast<double>(kTwoPi) / kSampleRate;
    const double firstStep = perHz * fromHz;
    const double stepGrowth = perHz * slope;
    double re = 1.0;
    double im = 0.0;
    double stepRe = std::cos(firstStep);
    double stepIm = std::sin(firstStep);
    const double growRe = std::cos(stepGrowth);
    const double growIm = std::sin(stepGrowth);
    const double fade = std::exp(-static_cast<double>(decayPerSecond) / kSampleRate);
    double decay = 1.0;
    float* out = samples_.data() + first;
    for (std::size_t i = 0; i < count; ++i) {
        const double nextRe = re * stepRe - im * stepIm;
        im = re * stepIm + im * stepRe;
        re = nextRe;
        const double nextStepRe = stepRe * growRe - stepIm * growIm;
        stepIm = stepRe * growIm + stepIm * growRe;
        stepRe = nextStepRe;
        const float attack = std::fmin(1.0f, TimeOf(i) / 0.005f);
        out[i] += gain * attack * static_cast<float>(decay * im * (1.0 + 0.6 * re));
        decay *= fade;
    }
}

void Synthesiser::AddThump(float start, float seconds, float gain, float smoothing, SynthNoise& noise) {
    const std::size_t first = SampleAt(start);
    // Cut off at the buffer's end rather than growing it.
    const std::size_t end = std::min(samples_.size(), first + SampleAt(seconds));
    float low = 0.0f;
    for (std::size_t i = first; i < end; ++i) {
        const float t = TimeOf(i - first);
        // Moves low a fraction of the way to each noise value; 1 passes the noise unfiltered.
        low += smoothing * (noise.Next() - low);
        samples_[i] += gain * std::exp(-t * 40.0f) * low;
    }
}

void Synthesiser::WrapAt(float seconds) {
    const std::size_t length = SampleAt(seconds);
    // Also keeps the modulo below from dividing by zero.
    if (length == 0) return;
    Reach(length);
    for (std::size_t i = length; i < samples_.size(); ++i)
        samples_[i % length] += samples_[i];
    samples_.resize(length);
}

void Synthesiser::Normalise(float peak) {
    float loudest = 0.0f;
    for (float s : samples_)
        loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale from.
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& s : samples_)
        s *= scale;
}

std::shared_ptr<const AudioClip> Synthesiser::Finish(const char* name) {
    // A short sound keeps no room it was given for a tail; a long one is not copied for a little.
    if (samples_.capacity() - samples_.size() > samples_.size() / 8) samples_.shrink_to_fit();
    return AudioClip::Create(name, std::move(samples_), kSampleRate);
}

}  // namespace peekaboo
