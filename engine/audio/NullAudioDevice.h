#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace peekaboo {

// No sound card: every frame the sources move on by as many samples as the real time that passed
// holds, so clips "play" for exactly their length. Nobody hears it, so nothing is mixed unless
// metering is on (tests that check levels turn it on): then the samples are mixed and thrown away,
// keeping the loudest.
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

    // Mixes the samples too, so lastPeak measures them.
    void SetMetering(bool on) { metering_ = on; }
    // Loudest absolute sample of the last Update (0 without metering), and samples played so far.
    float lastPeak() const { return lastPeak_; }
    long long framesMixed() const { return framesMixed_; }

  private:
    int sampleRate_;
    AudioSystem* system_ = nullptr;
    std::vector<float> buffer_;  // one block, made once
    double elapsed_ = 0.0;       // real seconds since the device opened
    float lastPeak_ = 0.0f;
    bool metering_ = false;
    long long framesMixed_ = 0;
};

}  // namespace peekaboo
