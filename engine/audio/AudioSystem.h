#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineSystem.h"

namespace peekaboo {

class AudioSource;

// The sound output of the World: the sources that are playing and the device they are mixed into
// (the null device until a real one is attached). Runs the device once a frame in Render.
class AudioSystem : public EngineSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;

    static AudioSystem& Get();
    static AudioSystem* Find();

    // Replaces the device; the old one is closed.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }

    // Linear factor on everything, 1 by default.
    float masterVolume = 1.0f;

    // The mixing callback: fills `out` with `frames` mono samples at the device's rate, the sum of
    // every playing source, and advances them; sources whose clip ran out stop.
    void Mix(float* out, int frames);
    // What a device that plays nothing calls instead: the sources move on by `frames` samples at
    // the device's rate and those whose clip ran out stop, with no sample mixed.
    void Advance(int frames);

    void Render() override;

    int PlayingCount() const { return static_cast<int>(playing_.size()); }

    // AudioSource use: starts from the beginning, or stops, under the device's lock.
    void Play(AudioSource& source);
    void Stop(AudioSource& source);

  private:
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> playing_;
};

}  // namespace peekaboo
