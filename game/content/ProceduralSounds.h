#pragma once

#include <memory>

namespace peekaboo {

class AudioClip;

// Short sounds synthesised in code, made once and shared.
class ProceduralSounds {
  public:
    // A bright two-note chime.
    static std::shared_ptr<const AudioClip> Coin();
};

}  // namespace peekaboo
