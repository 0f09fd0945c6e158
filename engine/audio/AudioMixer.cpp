/*
 * Maps parameter names to mixer groups and converts between decibels and linear gain. Groups are
 * kept in a flat list and linked by parent pointers; SetFloat and GetFloat go through FindExposed
 * to the group, which stores the volume itself.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace peekaboo {

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // Must be the first group added, since master() returns the front of the list.
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    groups_.push_back(
        std::make_shared<AudioMixerGroup>(std::move(name), parent ? std::move(parent) : master()));
    return groups_.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_) {
        if (g->name() == name) return g;
    }
    return nullptr;
}

void AudioMixer::ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group) {
    // Exposing a name a second time points it at the new group instead of adding an entry.
    for (Exposed& e : exposed_) {
        if (e.name == parameter) {
            e.group = std::move(group);
            return;
        }
    }
    exposed_.push_back({std::move(parameter), std::move(group)});
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
    for (const Exposed& e : exposed_) {
        // An entry without a group counts as not exposed, so callers can use the group unchecked.
        if (e.name == parameter && e.group) return &e;
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    const Exposed* e = FindExposed(parameter);
    if (!e) {
        Log::Error("AudioMixer '{}': no exposed parameter '{}'", name_, parameter);
        return false;
    }
    // NaN compares false with both bounds, so the clamp in the group would let it through into the
    // mix.
    if (std::isnan(db)) {
        Log::Error("AudioMixer '{}': parameter '{}' cannot be set to NaN", name_, parameter);
        return false;
    }
    e->group->SetVolumeDb(db);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
    const Exposed* e = FindExposed(parameter);
    if (!e) return false;
    db = e->group->volumeDb();
    return true;
}

float AudioMixer::DbToGain(float db) {
    // -20 dB gives 10^-1 = 0.1, and 20 dB gives 10.
    return db <= kSilenceDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

float AudioMixer::GainToDb(float gain) {
    // Zero has no finite logarithm, so it maps straight to silence; a gain of 0.00001 would be
    // -100 dB and is clamped to -80.
    return gain <= 0.0f ? kSilenceDb : std::clamp(20.0f * std::log10(gain), kSilenceDb, kMaxDb);
}

}  // namespace peekaboo
