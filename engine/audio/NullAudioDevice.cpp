#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace peekaboo {

namespace {
constexpr int kBlockFrames = 1024;
}  // namespace

NullAudioDevice::NullAudioDevice(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {}

void NullAudioDevice::Update(float realDelta) {
    lastPeak_ = 0.0f;
    if (!system_) return;
    // Counted from the total time, rounded to the nearest sample: a float 0.02 s is a hair short,
    // and flooring every frame would make a one-second clip end a frame late.
    elapsed_ += static_cast<double>(std::max(0.0f, realDelta));
    long long frames = std::llround(elapsed_ * sampleRate_) - framesMixed_;
    if (!metering_) {
        if (frames > 0) {
            system_->Advance(static_cast<int>(frames));
            framesMixed_ += frames;
        }
        return;
    }
    buffer_.resize(kBlockFrames);  // once, on the first metered frame
    while (frames > 0) {
        const int block = static_cast<int>(std::min<long long>(frames, kBlockFrames));
        system_->Mix(buffer_.data(), block);
        for (int i = 0; i < block; ++i)
            lastPeak_ = std::max(lastPeak_, std::fabs(buffer_[i]));
        framesMixed_ += block;
        frames -= block;
    }
}

}  // namespace peekaboo
