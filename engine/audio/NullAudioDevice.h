#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace peekaboo {

// No sound card: every frame it mixes as many samples as the real time that passed holds and
// throws them away, so clips "play" for exactly their length and their levels can be checked.
class NullAudioDevice : public AudioDevice {
  public:
    explicit NullAudioDevice(int sampleRate = 48000);

    const char* name() const override { return "null"; }
    int sampleRate() const override { return sampleRate_; }
    void Open(AudioSystem& system) override {
        system_ = &system;
        elapsed_ = 0.0;
        framesMixed_ = 0;
    }
    void Close() override { system_ = nullptr; }
    void Update(float realDelta) override;

    // Loudest absolute sample of the last Update, and samples mixed so far.
    float lastPeak() const { return lastPeak_; }
    long long framesMixed() const { return framesMixed_; }

  private:
    int sampleRate_;
    AudioSystem* system_ = nullptr;
    std::vector<float> buffer_;  // one block, made once
    double elapsed_ = 0.0;       // real seconds since the device opened
    float lastPeak_ = 0.0f;
    long long framesMixed_ = 0;
};

}  // namespace peekaboo
