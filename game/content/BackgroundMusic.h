#pragma once

#include <memory>

namespace peekaboo {

class AudioClip;

// The game's music: a light, loopable tune written at start-up like every other sound. Sixteen bars
// at 120 beats a minute (32 s) over I-vi-IV-V in C: a marimba-like melody, a plucked bass, soft
// chords, and kick, snare and hats that join after the first four bars. It loops without a seam.
class BackgroundMusic {
  public:
    static constexpr float kBeatsPerMinute = 120.0f;
    static constexpr int kBars = 16;
    static constexpr float kSeconds = kBars * 4 * 60.0f / kBeatsPerMinute;

    static std::shared_ptr<const AudioClip> Track();
};

}  // namespace peekaboo
