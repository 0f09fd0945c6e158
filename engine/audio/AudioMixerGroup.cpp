/*
 * Stores one group's volume and works out its gain through the chain of parents.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"

namespace peekaboo {

void AudioMixerGroup::SetVolumeDb(float db) {
    volumeDb_ = std::clamp(db, AudioMixer::kSilenceDb, AudioMixer::kMaxDb);
}

float AudioMixerGroup::Gain() const {
    float gain = AudioMixer::DbToGain(volumeDb_);
    // Gains multiply where decibels add: -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01.
    for (const AudioMixerGroup* g = parent(); g; g = g->parent())
        gain *= AudioMixer::DbToGain(g->volumeDb());
    return gain;
}

}  // namespace peekaboo
