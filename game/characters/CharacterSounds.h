#pragma once

#include <memory>

namespace peekaboo {

class AudioClip;

// The characters' short sounds, synthesised once and shared by every character.
class CharacterSounds {
  public:
    // Two soft steps; it loops while a hider runs.
    static std::shared_ptr<const AudioClip> FootSteps();
    // A falling buzz as the cage drops.
    static std::shared_ptr<const AudioClip> Caught();
    // A rising chirp as the cage opens.
    static std::shared_ptr<const AudioClip> Rescued();
    // A crunch, heard when the seeker bites the caught player.
    static std::shared_ptr<const AudioClip> Bite();
};

}  // namespace peekaboo
