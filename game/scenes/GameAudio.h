#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"

namespace peekaboo {

class AudioMixer;

// The game's one mixer for the whole run: music and effects under the master, with "MusicVolume"
// and "EffectVolume" exposed. The splash's ad manager applies the sound switch to it at start and the
// game scene plays every sound through it, so both must hold the same one.
class GameAudio : public EngineSystem {
  public:
    static std::shared_ptr<AudioMixer> Mixer();

  private:
    std::shared_ptr<AudioMixer> mixer_;
};

}  // namespace peekaboo
