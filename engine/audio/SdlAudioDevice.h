#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace peekaboo {

// The sound card through SDL. Mixing stays on the main thread: every frame tops up SDL's queue to
// a short lead of mixed sound, which SDL's own thread plays out. No lock is ever needed, and a
// frame that comes late only eats into the lead.
class SdlAudioDevice : public AudioDevice {
  public:
    // Nullptr, with the reason in the log, when no sound output can be opened.
    static std::unique_ptr<SdlAudioDevice> Create();
    ~SdlAudioDevice() override;

    const char* name() const override { return "sdl"; }
    int sampleRate() const override { return sampleRate_; }
    void Open(AudioSystem& system) override;
    void Close() override;
    void Update(float realDelta) override;

    // Sound kept queued ahead of what is heard, in seconds.
    static constexpr double kLeadSeconds = 0.08;
    long long framesMixed() const { return framesMixed_; }

  private:
    SdlAudioDevice() = default;

    std::uint32_t device_ = 0;
    int sampleRate_ = 48000;
    AudioSystem* system_ = nullptr;
    std::vector<float> block_;  // one block, made once
    long long framesMixed_ = 0;
};

}  // namespace peekaboo
