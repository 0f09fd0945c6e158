#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace peekaboo {

class GameFlow;
class Hider;
class LevelController;
class Seeker;
class Transform;
struct MatchState;

// The loaded match as readers outside the game see it (the automation snapshot): its state, the
// camera, the level and the characters, every part read-only.
class MatchReadout {
  public:
    // The match scene's, or an empty readout when none is loaded.
    static MatchReadout Current();

    explicit operator bool() const { return flow_ != nullptr; }
    // Only on a readout that holds a match.
    const MatchState& state() const;
    // Null where the part is missing (no camera, between levels, before the characters come).
    const Transform* camera() const;
    const LevelController* level() const;
    const Seeker* seeker() const;
    // The roster's hiders in list order; empty without a roster.
    const std::vector<Ref<Hider>>& hiders() const;

  private:
    const GameFlow* flow_ = nullptr;
};

}  // namespace peekaboo
