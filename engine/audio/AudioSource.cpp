/*
 * Resamples a clip to the output rate by linear interpolation and adds it into a shared buffer,
 * keeping a fractional read position between calls. Play and a normal Stop go through AudioSystem,
 * while the end of a clip is found here during mixing and reported by returning false. MixInto and
 * Advance share Step and WrapOrStop, so an unheard source moves at the same rate and ends by the
 * same rule as a heard one. Both read playingClip_, not the public clip field.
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
    // Without a system to take the source out of a mix, its own state is reset here.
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
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

double AudioSource::Step(int outputRate) const {
    // A 22050 Hz clip at 44100 Hz output and pitch 1 gives 0.5. A negative pitch counts as 0,
    // which holds the position in place.
    return static_cast<double>(playingClip_->sampleRate()) / outputRate * std::max(0.0f, pitch);
}

bool AudioSource::WrapOrStop(double count) {
    if (position_ < count) return true;
    // An empty clip stops even when looped, since fmod by 0 gives NaN.
    if (!loop || count == 0.0) {
        playing_ = false;
        return false;
    }
    // Keeps the overshoot so the loop stays in time: position 1002.5 in a 1000-sample clip resumes
    // at 2.5.
    position_ = std::fmod(position_, count);
    return true;
}

bool AudioSource::MixInto(float* out, int frames, int outputRate, float masterGain) {
    if (!playing_ || !playingClip_) return false;
    const std::vector<float>& samples = playingClip_->samples();
    const size_t size = samples.size();
    const double count = static_cast<double>(size);
    const double step = Step(outputRate);
    float gain = std::clamp(volume, 0.0f, 1.0f) * masterGain;
    if (outputAudioMixerGroup) gain *= outputAudioMixerGroup->Gain();
    const float* data = samples.data();
    int done = 0;
    while (done < frames) {
        if (!WrapOrStop(count)) return false;
        // The run of output samples whose both neighbours lie inside the clip mixes in one plain
        // single-precision loop; the last sample of a pass (or of the clip) is mixed on its own.
        const size_t base = static_cast<size_t>(position_);
        // Positions in the run are floats relative to base, so precision doesn't shrink as a long
        // clip plays on.
        const float start = static_cast<float>(position_ - static_cast<double>(base));
        const float fstep = static_cast<float>(step);
        // A small margin keeps the float positions of the run clear of the clip's last sample.
        const double room = count - 1.0 - position_ - 1e-3;
        int run = 0;
        if (room >= 0.0) {
            run = frames - done;
            // With 10 samples, position 0 and step 2, room is 8.999 and run is 5: reads start at
            // 0, 2, 4, 6 and 8, and the last also needs sample 9. Step 0 skips the division and
            // fills the block.
            if (step > 0.0) run = static_cast<int>(std::min<double>(run, std::floor(room / step) + 1.0));
        }
        float* dst = out + done;
        for (int i = 0; i < run; ++i) {
            const float at = start + static_cast<float>(i) * fstep;
            const auto offset = static_cast<size_t>(at);
            const float frac = at - static_cast<float>(offset);
            const float a = data[base + offset];
            const float b = data[base + offset + 1];
            dst[i] += gain * (a + (b - a) * frac);
        }
        position_ += step * run;
        done += run;
        if (done >= frames) break;
        // Linear between neighbouring samples; a looped clip blends its end into its start.
        const size_t index = static_cast<size_t>(position_);
        // The run can step past the end, as from 8 to 10 above; going round again lets WrapOrStop
        // decide before anything is read.
        if (index >= size) continue;
        const float frac = static_cast<float>(position_ - static_cast<double>(index));
        const size_t next = index + 1 < size ? index + 1 : (loop ? 0 : index);
        out[done] += gain * (data[index] + (data[next] - data[index]) * frac);
        position_ += step;
        ++done;
    }
    // A clip that ends exactly with the block is reported now, not one call later.
    if (position_ >= count && !loop) {
        playing_ = false;
        return false;
    }
    return true;
}

bool AudioSource::Advance(int frames, int outputRate) {
    if (!playing_ || !playingClip_) return false;
    const double count = static_cast<double>(playingClip_->samples().size());
    if (!WrapOrStop(count)) return false;
    position_ += Step(outputRate) * frames;
    if (position_ >= count) {
        if (!loop) {
            playing_ = false;
            return false;
        }
        // One block may span several laps: 570 in a 100-sample clip becomes 70.
        position_ = std::fmod(position_, count);
    }
    return true;
}

}  // namespace peekaboo
