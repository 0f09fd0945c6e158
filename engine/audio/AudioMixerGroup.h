#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace peekaboo {

// A bus of the mixer ("Music", "Effects"): its volume in decibels applies to every source routed
// to it and to its child groups.
class AudioMixerGroup {
  public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : name_(std::move(name)), parent_(std::move(parent)) {}

    const std::string& name() const { return name_; }
    const AudioMixerGroup* parent() const { return parent_.get(); }

    float volumeDb() const { return volumeDb_.load(std::memory_order_relaxed); }
    // Clamped to [-80, 20] dB.
    void SetVolumeDb(float db);
    // Linear factor of this group and all its parents.
    float Gain() const;

  private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    // Read by the mixing thread of a real device.
    std::atomic<float> volumeDb_{0.0f};
};

}  // namespace peekaboo
