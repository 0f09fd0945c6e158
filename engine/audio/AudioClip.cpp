/*
 * Takes ownership of a clip's samples and makes sure their rate can be divided by.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace peekaboo {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
    if (sampleRate_ <= 0) {
        Log::Error("AudioClip '{}': sample rate {} is not positive; the clip is left empty", name_,
                   sampleRate_);
        samples_.clear();
        sampleRate_ = 44100;
    }
}

float AudioClip::length() const {
    return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

}  // namespace peekaboo
