#pragma once

#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshDataInstance.h"
#include "game/data/GameMode.h"

namespace peekaboo {

class CharacterManager;
class LevelController;

// Everything one match is: its mode, clock, counts and rewards, and the level and roster it plays
// on. GameFlow owns one; MatchRules says how the match's events change it; outside readers (the
// automation snapshot) see it read-only.
struct MatchState {
    // The mode of the current or next match; the mode choice sets it before the match starts.
    GameMode mode = GameMode::Hide;
    // Seconds left on the match timer.
    float time = 0.0f;
    // A match has been started and not left.
    bool isPlaying = false;
    // The countdown has finished; the timer runs only while this holds.
    bool isCountdownPlayingTime = false;
    // The outcome of the current match is decided.
    bool gameEnd = false;
    // Hiders caught now: up on a catch, down on a rescue.
    int caughtHiderCount = 0;
    // Rescues by the player's hider in this match.
    int rescuedHiderCount = 0;
    // Catches paid in this Seek match (a hider freed and caught again pays twice).
    int paidCatchCount = 0;
    // Coin value the player's character picked up in this match.
    int collectedCoin = 0;
    // Catches that win a Seek-mode match, from the level.
    int minCaughtHiderCount = 0;
    int rewardPerRescue = 5;
    int rewardPerCatch = 5;
    // The loaded level's navigation data in the engine.
    NavMeshDataInstance currentNavMeshDataInstance;
    Ref<LevelController> levelInstance;
    Ref<CharacterManager> characterManager;
    // A speed boost waits for the next match's player.
    bool useSpeedBoost = false;
};

}  // namespace peekaboo
