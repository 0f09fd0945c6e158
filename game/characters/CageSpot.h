#pragma once

#include "engine/math/MathUtil.h"
#include "game/characters/CageEffect.h"
#include "game/characters/CharacterTemplates.h"

namespace peekaboo {

// Where a caught hider's cage settles: where the hider stands, unless the bars with a character
// squeezing past them would close a passage there (a doorway, a corridor); then the nearest spot
// close by, a straight walk away, where they do not.
class CageSpot {
  public:
    // The player's character keeps this far from a cage's centre: the bars and the seeker's body,
    // the wider of the two characters a player steers.
    static constexpr float kKeepOut = CageEffect::kRadius + CharacterTemplates::kBodyRadius;
    // How far a cage may settle from where its hider was caught.
    static constexpr float kMaxShift = 3.0f;

    // Whether a cage standing at `centre` closes a passage of the walkable ground: the ground
    // just outside its keep-out circle falls into more than one piece.
    static bool ClosesPassage(const Vec3& centre);
    static Vec3 Settle(const Vec3& caughtAt);
};

}  // namespace peekaboo
