/*
 * Keeps a match's score and clock in the MatchState the caller passes in. ResetForLevel clears it,
 * Begin starts play, Tick runs the time down, and the catch, release and coin calls count events
 * and return what they are worth; paying it is left to the caller. Decide closes the match and
 * WinTally sums it up.
 */
#include "game/match/MatchRules.h"

#include "game/characters/CharacterManager.h"

namespace peekaboo {

void MatchRules::ResetForLevel(MatchState& state, float duration, float minHiderSeekCount) {
    state.isPlaying = false;
    state.isCountdownPlayingTime = false;
    // The cast drops any fraction, so 3.9 becomes a target of 3.
    state.minCaughtHiderCount = static_cast<int>(minHiderSeekCount);
    state.time = duration + kTimeSlack;
    state.caughtHiderCount = 0;
    state.rescuedHiderCount = 0;
    state.paidCatchCount = 0;
    state.collectedCoin = 0;
    state.gameEnd = false;
}

void MatchRules::Begin(MatchState& state, float duration) {
    state.isPlaying = true;
    state.gameEnd = false;
    state.time = duration + kTimeSlack;
}

MatchRules::Clock MatchRules::Tick(MatchState& state, float deltaTime) {
    if (!state.isPlaying || state.gameEnd || !state.isCountdownPlayingTime) return Clock::Stopped;
    state.time -= deltaTime;
    // Exactly 0 still runs. RanOut is returned once, since clearing isPlaying makes the next Tick
    // return Stopped.
    if (state.time >= 0.0f) return Clock::Running;
    state.isPlaying = false;
    return Clock::RanOut;
}

MatchRules::Catch MatchRules::OnHiderCaught(MatchState& state, bool playerCaught) {
    Catch result;
    if (state.mode == GameMode::Seek) {
        state.paidCatchCount += 1;
        result.reward = state.rewardPerCatch;
    }
    state.caughtHiderCount += 1;
    result.playerCaught = playerCaught;
    if (playerCaught) return result;
    // Equality at the moment of the catch: a target of 0, or above six, is never reached.
    const int target =
        state.mode == GameMode::Hide ? CharacterManager::kHiderCount : state.minCaughtHiderCount;
    result.allCaught = state.caughtHiderCount == target;
    return result;
}

// paidCatchCount is not lowered, so a hider caught, freed and caught again in Seek mode counts as
// two paid catches.
int MatchRules::OnHiderReleased(MatchState& state, bool byPlayer) {
    state.caughtHiderCount -= 1;
    if (!byPlayer) return 0;
    state.rescuedHiderCount += 1;
    return state.rewardPerRescue;
}

int MatchRules::OnCoinCollected(MatchState& state, bool byPlayer, int value) {
    if (!byPlayer) return 0;
    state.collectedCoin += value;
    return value;
}

// Only the first call gets true, so two endings in one frame cannot both decide the match.
bool MatchRules::Decide(MatchState& state) {
    if (state.gameEnd) return false;
    state.gameEnd = true;
    return true;
}

MatchRules::Tally MatchRules::WinTally(const MatchState& state) {
    Tally tally;
    const bool seek = state.mode == GameMode::Seek;
    tally.count = seek ? state.paidCatchCount : state.rescuedHiderCount;
    tally.rewardEach = seek ? state.rewardPerCatch : state.rewardPerRescue;
    tally.collected = state.collectedCoin;
    // With 5 coins collected and 3 catches at 10 each, the total is 35.
    tally.total = tally.collected + tally.rewardEach * tally.count;
    return tally;
}

}  // namespace peekaboo
