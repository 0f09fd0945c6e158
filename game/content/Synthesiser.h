#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace peekaboo {

class AudioClip;

// Noise of the synthesiser's own, so making sounds never moves the game's seeded random sequence.
class SynthNoise {
  public:
    explicit SynthNoise(std::uint32_t seed) : state_(seed) {}
    // A value in [-1, 1).
    float Next();

  private:
    std::uint32_t state_;
};

// Every sound the game makes in code is written on one of these: a mono buffer at one sample rate,
// with the few voices the game's sounds are made of. Adding past the end grows the buffer.
class Synthesiser {
  public:
    static constexpr int kSampleRate = 22050;
    // The longest a note rings on past where the buffer was meant to end.
    static constexpr float kTailSeconds = 3.0f;

    // Starts with `seconds` of silence.
    explicit Synthesiser(float seconds = 0.0f);

    static float TimeOf(std::size_t sample) { return static_cast<float>(sample) / kSampleRate; }
    static std::size_t SampleAt(float seconds) { return static_cast<std::size_t>(seconds * kSampleRate); }

    // A plucked note: a sine with a third of its octave, a 10 ms attack, fading out over its length.
    void AddPluck(float start, float length, float hz, float gain);
    // A bell-like note from `start` to the end of the buffer: a pure sine, a 4 ms attack and an
    // exponential ring-out of `decayPerSecond`.
    void AddChime(float start, float hz, float gain, float decayPerSecond);
    // A tone gliding from one pitch to another over `seconds`, with its octave for brightness on
    // phone speakers, a 5 ms attack and an exponential fade.
    void AddSweep(float start, float seconds, float fromHz, float toHz, float decayPerSecond, float gain);
    // A low-passed noise thump; `smoothing` in (0, 1] opens the filter.
    void AddThump(float start, float seconds, float gain, float smoothing, SynthNoise& noise);

    // Adds what rang on past `seconds` back onto the start and cuts the buffer there, so the clip
    // loops without a seam: a note struck near the end rings on over the start.
    void WrapAt(float seconds);
    // Scales the buffer so its loudest sample reaches `peak`.
    void Normalise(float peak);

    const std::vector<float>& samples() const { return samples_; }
    std::vector<float>& samples() { return samples_; }

    // The finished clip; the synthesiser is left empty.
    std::shared_ptr<const AudioClip> Finish(const char* name);

  private:
    // Makes sure the buffer reaches `end` samples.
    void Reach(std::size_t end);

    std::vector<float> samples_;
};

}  // namespace peekaboo
