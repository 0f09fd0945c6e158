#pragma once

#include <memory>

namespace peekaboo {

class AudioClip;

// The match's jingles and the last-seconds ticking, synthesised once and shared.
class MatchSounds {
  public:
    // How long the ticking lasts: the last ten seconds of a match.
    static constexpr float kTickingSeconds = 10.0f;

    // A bright rising arpeggio.
    static std::shared_ptr<const AudioClip> Win();
    // A slow falling line.
    static std::shared_ptr<const AudioClip> Lose();
    // One soft tick a second, a little higher each time.
    static std::shared_ptr<const AudioClip> Ticking();
};

}  // namespace peekaboo
