#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace peekaboo {

// Plays a clip through a mixer group. Play starts the clip from its beginning, also when it is
// already playing; a clip that is not looped stops by itself after its length. Playback runs in
// real time, so it goes on at time scale 0. Deactivating the object stops it.
class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // linear, clamped to [0, 1] when mixed
    float pitch = 1.0f;   // playback rate factor
    bool loop = false;
    // Plays each time the component becomes active; off by default so placed sounds stay quiet.
    bool playOnAwake = false;
    // The mixer group the sound goes through; none goes straight to the output.
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    ~AudioSource() override;

    // Logs a warning and does nothing without a clip or on an inactive object.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the playing clip (0 when stopped).
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

    // The mixing step, called by the AudioSystem: adds `frames` samples at `outputRate` into `out`
    // and advances. Returns false once the clip has run out (the source has stopped).
    bool MixInto(float* out, int frames, int outputRate, float masterGain);
    // Advances as MixInto would without producing a sample, for a device nobody hears: clips end
    // and loops come round at the same moments.
    bool Advance(int frames, int outputRate);

  private:
    friend class AudioSystem;
    // Samples of the clip per output sample.
    double Step(int outputRate) const;
    // Ends the clip past its end, or brings a loop round; false once stopped.
    bool WrapOrStop(double count);

    // The clip taken at Play: the mix never sees `clip` change (or vanish) under it.
    std::shared_ptr<const AudioClip> playingClip_;
    bool playing_ = false;
    double position_ = 0.0;  // in clip samples
};

}  // namespace peekaboo
