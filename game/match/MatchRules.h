#pragma once

#include "game/match/MatchState.h"

namespace peekaboo {

// How a match's events change its state and when its outcome is decided, apart from the scene:
// GameFlow asks these and then shows what they decided (screens, sounds, the characters' poses).
class MatchRules {
  public:
    // The timer starts this much above the level's duration.
    static constexpr float kTimeSlack = 0.25f;

    // A level is loaded: no match runs, the counts start again and the timer and the Seek-mode
    // target come from the level (the target truncated toward zero).
    static void ResetForLevel(MatchState& state, float duration, float minHiderSeekCount);
    // The mode is chosen and the match begins.
    static void Begin(MatchState& state, float duration);

    enum class Clock { Stopped, Running, RanOut };
    // One frame of the match timer, which runs from the end of the countdown until the outcome.
    // RanOut once, the frame the time falls below zero (the match then stops playing).
    static Clock Tick(MatchState& state, float deltaTime);

    struct Catch {
        // Coins paid at once for it.
        int reward = 0;
        // The player's own hider was caught: a loss.
        bool playerCaught = false;
        // The catch reached the winning count (six in Hide mode, the level's target in Seek mode).
        bool allCaught = false;
    };
    static Catch OnHiderCaught(MatchState& state, bool playerCaught);
    // A caught hider is freed; the coins paid, when the player's hider freed it.
    static int OnHiderReleased(MatchState& state, bool byPlayer);
    // A coin is picked up; the coins paid, when the player's character took it.
    static int OnCoinCollected(MatchState& state, bool byPlayer, int value);

    // Decides the outcome of the match: true the first time, false once it is decided, so each
    // outcome step runs at most once per match.
    static bool Decide(MatchState& state);
    // Running out of time wins in Hide mode and loses in Seek mode.
    static bool TimeOutWins(const MatchState& state) { return state.mode == GameMode::Hide; }

    // The win screen's reward: what this match paid for (catches in Seek mode, the player's rescues
    // in Hide mode), the reward of each, the coins picked up, and the total.
    struct Tally {
        int count = 0;
        int rewardEach = 0;
        int collected = 0;
        int total = 0;
    };
    static Tally WinTally(const MatchState& state);
};

}  // namespace peekaboo
