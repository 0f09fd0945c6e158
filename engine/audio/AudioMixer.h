#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace peekaboo {

// The game's mixer asset: a tree of groups under "Master" and named parameters exposed to code,
// each the volume of one group in decibels ("MusicVolume" -> the music group). -80 dB is silence,
// 0 dB leaves a sound unchanged.
class AudioMixer {
  public:
    static constexpr float kSilenceDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    explicit AudioMixer(std::string name = "Mixer");

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
    // A new group under `parent` (the master when empty).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr);
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

    // Makes the group's volume settable under `parameter`.
    void ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group);
    // False, with an error in the log, for a name that is not exposed. Values are clamped to
    // [-80, 20] dB.
    bool SetFloat(std::string_view parameter, float db);
    bool GetFloat(std::string_view parameter, float& db) const;

    // -80 dB and below is exactly 0.
    static float DbToGain(float db);
    static float GainToDb(float gain);

  private:
    struct Exposed {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
    };
    const Exposed* FindExposed(std::string_view parameter) const;

    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> exposed_;
};

}  // namespace peekaboo
