/*
 * Plays a clip by resampling it into a shared output buffer. Play and Stop check the component's
 * state and hand over to the AudioSystem, which sets the playback fields; MixInto then reads and
 * advances them block by block. A source that reaches its end clears its own playing flag, and the
 * system drops it from its list afterwards.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace peekaboo {

AudioSource::~AudioSource() {
    // Normally OnDisable already stopped it; a source must never stay in the mix once freed.
    if (playing_) {
        // Find can return null where Get would need a World, so a source may outlive the system.
        if (AudioSystem* system = AudioSystem::Find()) system->Stop(*this);
    }
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on '{}': no clip to play", name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '{}': cannot play while inactive", name());
        return;
    }
    AudioSystem::Get().Play(*this);
}

void AudioSource::Stop() {
    if (!playing_) return;
    if (AudioSystem* system = AudioSystem::Find()) {
        system->Stop(*this);
    } else {
        playing_ = false;
        position_ = 0.0;
    }
}

float AudioSource::time() const {
    return playingClip_ ? static_cast<float>(position_ / static_cast<double>(playingClip_->sampleRate()))
                        : 0.0f;
}

void AudioSource::OnEnable() {
    // Checking the clip first spares a source without one the warning in Play.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::MixInto(float* out, int frames, int outputRate, float masterGain) {
    if (!playing_ || !playingClip_) return false;
    const std::vector<float>& samples = playingClip_->samples();
    const double count = static_cast<double>(samples.size());
    // Clip samples to advance per output sample: a 44100 Hz clip on a 48000 Hz device at pitch 1
    // moves 0.91875. A negative pitch counts as 0, which holds the position.
    const double step = static_cast<double>(playingClip_->sampleRate()) / outputRate * std::max(0.0f, pitch);
    float gain = std::clamp(volume, 0.0f, 1.0f) * masterGain;
    if (outputAudioMixerGroup) gain *= outputAudioMixerGroup->Gain();
    for (int i = 0; i < frames; ++i) {
        if (position_ >= count) {
            // An empty clip stops even when looped, because there is no sample to read and no
            // length to wrap by.
            if (!loop || count == 0.0) {
                playing_ = false;
                return false;
            }
            // The remainder keeps the overshoot, so the loop stays in time: position 100.5 in a
            // clip of 100 samples becomes 0.5.
            position_ = std::fmod(position_, count);
        }
        // Linear between neighbouring samples; a looped clip blends its end into its start.
        const size_t index = static_cast<size_t>(position_);
        const float frac = static_cast<float>(position_ - static_cast<double>(index));
        const size_t next = index + 1 < samples.size() ? index + 1 : (loop ? 0 : index);
        // Adds to what other sources have written, so the caller has to zero the buffer
        // beforehand.
        out[i] += gain * (samples[index] + (samples[next] - samples[index]) * frac);
        position_ += step;
    }
    // Catches a clip that ends exactly with the block, which the check in the loop would notice
    // only on the next call.
    if (position_ >= count && !loop) {
        playing_ = false;
        return false;
    }
    return true;
}

}  // namespace peekaboo
