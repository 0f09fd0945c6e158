#include "game/characters/CharacterSounds.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace peekaboo {

namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.2831853f;

// Noise of its own, so making sounds never moves the game's seeded random sequence.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

  private:
    std::uint32_t state_;
};

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f);
}

float Time(size_t i) {
    return static_cast<float>(i) / kRate;
}

// A tone sweeping from one pitch to another, with a short attack and an exponential fade.
std::vector<float> Sweep(float seconds, float fromHz, float toHz, float decay, float gain) {
    std::vector<float> out = Silence(seconds);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        const float hz = fromHz + (toHz - fromHz) * (t / seconds);
        phase += kTwoPi * hz / kRate;
        const float attack = std::fmin(1.0f, t / 0.005f);
        // A touch of the octave makes it brighter on phone speakers.
        out[i] = gain * attack * std::exp(-t * decay) * (std::sin(phase) + 0.3f * std::sin(2.0f * phase));
    }
    return out;
}

// A low-passed noise thump starting at `at`.
void AddThump(std::vector<float>& out, float at, float seconds, float gain, float smoothing, Noise& noise) {
    float low = 0.0f;
    const auto first = static_cast<size_t>(at * kRate);
    for (size_t i = first; i < out.size() && i < first + static_cast<size_t>(seconds * kRate); ++i) {
        const float t = Time(i - first);
        low += smoothing * (noise.Next() - low);
        out[i] += gain * std::exp(-t * 40.0f) * low;
    }
}

std::shared_ptr<const AudioClip> Make(const char* name, std::vector<float> samples) {
    return AudioClip::Create(name, std::move(samples), kRate);
}

}  // namespace

std::shared_ptr<const AudioClip> CharacterSounds::FootSteps() {
    static const std::shared_ptr<const AudioClip> clip = [] {
        std::vector<float> out = Silence(0.5f);
        Noise noise(7);
        AddThump(out, 0.0f, 0.12f, 0.9f, 0.15f, noise);
        AddThump(out, 0.25f, 0.12f, 0.8f, 0.12f, noise);
        return Make("FootSteps", std::move(out));
    }();
    return clip;
}

std::shared_ptr<const AudioClip> CharacterSounds::Caught() {
    static const std::shared_ptr<const AudioClip> clip = [] {
        std::vector<float> out = Sweep(0.45f, 520.0f, 180.0f, 5.0f, 0.35f);
        Noise noise(11);
        AddThump(out, 0.0f, 0.2f, 0.6f, 0.3f, noise);
        return Make("Caught", std::move(out));
    }();
    return clip;
}

std::shared_ptr<const AudioClip> CharacterSounds::Rescued() {
    static const std::shared_ptr<const AudioClip> clip = [] {
        return Make("Rescued", Sweep(0.35f, 440.0f, 1320.0f, 6.0f, 0.35f));
    }();
    return clip;
}

std::shared_ptr<const AudioClip> CharacterSounds::Bite() {
    static const std::shared_ptr<const AudioClip> clip = [] {
        std::vector<float> out = Silence(0.4f);
        Noise noise(23);
        AddThump(out, 0.0f, 0.15f, 1.0f, 0.6f, noise);
        AddThump(out, 0.12f, 0.2f, 0.8f, 0.4f, noise);
        return Make("Bite", std::move(out));
    }();
    return clip;
}

}  // namespace peekaboo
