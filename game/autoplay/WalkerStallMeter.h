#pragma once

#include <vector>

#include "engine/math/MathUtil.h"

namespace peekaboo {

class CharacterManager;

// Watches the computer-driven characters of a running match: of the time each one spends in its
// walking state (a hider in Move, the seeker in Seek), how much comes after it has stood within
// a few centimetres of one spot for longer than the patience (3 s). A walker that freezes on its
// way shows up here, however the freeze comes about. The totals run over every match sampled.
class WalkerStallMeter {
  public:
    static constexpr float kPatienceSeconds = 3.0f;
    // Moving less than this from where it stood still does not count as moving.
    static constexpr float kStillRadius = 0.05f;

    // One frame of a running match.
    void Sample(const CharacterManager& roster, float dt);
    // A new level's characters: forget where the old ones stood.
    void NewMatch();

    double walkingSeconds() const { return walkingSeconds_; }
    double stalledSeconds() const { return stalledSeconds_; }
    // Stalled time as a percentage of walking time; 0 before any walking.
    double stalledPercent() const;

    // One frame of one character, told apart by `who`.
    void Observe(const void* who, bool walking, const Vec3& position, float dt);

  private:
    struct Watch {
        const void* who = nullptr;
        bool walking = false;
        Vec3 anchor{0.0f};
        float stillFor = 0.0f;
    };
    Watch& WatchOf(const void* who);

    std::vector<Watch> watches_;
    double walkingSeconds_ = 0.0;
    double stalledSeconds_ = 0.0;
};

}  // namespace peekaboo
