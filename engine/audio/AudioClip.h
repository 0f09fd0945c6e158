#pragma once

#include <memory>
#include <string>
#include <vector>

namespace peekaboo {

// A sound in memory: mono float samples in [-1, 1] at a sample rate. Clips are shared, immutable
// assets; sources keep them alive while they play.
class AudioClip {
  public:
    // A rate that is not positive is a broken asset: it is logged and the clip is empty.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                   int sampleRate) {
        return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
    }

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    // Seconds.
    float length() const;

  private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

}  // namespace peekaboo
