#pragma once

#include <array>
#include <vector>

#include "engine/math/MathUtil.h"

namespace peekaboo {

class CharacterManager;

// Counts what a player sees of the computer characters getting nowhere: a character is stuck
// when it stays within kStuckRadius of one spot for longer than its longest honest stand (the
// seeker's look and hearing pauses, a hider's rest at a hiding point) although it tried to walk in
// that time. The whole spell counts, whatever states it went through and however many walks it
// gave up on the way. Time counts while a character is in play: a hider free, the seeker hunting
// (not before the countdown ends, nor while it has the player's hider). The totals run over every
// match sampled.
class WalkerStallMeter {
  public:
    static constexpr float kStuckRadius = 0.3f;
    static constexpr float kSeekerPatience = 3.0f;
    static constexpr float kHiderPatience = 6.0f;
    static constexpr int kWorstKept = 8;

    // One stuck spell, for the report of the worst.
    struct Spell {
        float seconds = 0.0f;
        bool seeker = false;
        int level = 0;
        Vec3 at{0.0f};
    };

    // One frame of a running match on `level`.
    void Sample(const CharacterManager& roster, int level, float dt);
    // A new level's characters: forget where the old ones stood.
    void NewMatch();

    double runningSeconds() const { return runningSeconds_; }
    double stuckSeconds() const { return stuckSeconds_; }
    // Stuck time as a percentage of running time; 0 before any running.
    double stuckPercent() const;
    // The longest spells so far, longest first (a spell still going counts as far as it went).
    std::vector<Spell> Worst() const;

    // One frame of one character, told apart by `who`: whether it is in play, whether it is in a
    // walking state, and where it is.
    void Observe(const void* who, bool seeker, bool inPlay, bool walking, const Vec3& position, float dt,
                 int level = 0);

  private:
    struct Watch {
        const void* who = nullptr;
        bool seeker = false;
        bool inPlay = false;
        bool triedToWalk = false;
        bool counted = false;
        Vec3 anchor{0.0f};
        float stillFor = 0.0f;
        int worstSlot = -1;
    };
    Watch& WatchOf(const void* who);
    // Keeps the spell of `w` among the worst while it grows.
    void Rank(Watch& w, int level);

    std::vector<Watch> watches_;
    std::array<Spell, kWorstKept> worst_{};
    int worstCount_ = 0;
    double runningSeconds_ = 0.0;
    double stuckSeconds_ = 0.0;
};

}  // namespace peekaboo
