/*
 * Drives the match rules as plain functions on a MatchState, with no scene or engine. Loaded
 * prepares a state for one mode, and the tests then feed it catches, releases, coins and clock
 * ticks, checking both the returned values and the counts left in the state. Since each call
 * builds on the state left by the previous one, the order of calls within a test is part of what
 * it checks.
 */
#include "game/match/MatchRules.h"

#include <gtest/gtest.h>

#include <string>

namespace peekaboo {
namespace {

MatchState Loaded(GameMode mode, float minHiderSeekCount) {
    MatchState state;
    state.mode = mode;
    // The mode is set first and must survive the reset, since the catch and rescue rules depend on
    // it.
    MatchRules::ResetForLevel(state, 30.0f, minHiderSeekCount);
    return state;
}

struct CatchCase {
    const char* name;
    GameMode mode;
    float minHiderSeekCount;
    // The catch (1-based) that reaches the winning count; 0 when none of six does.
    int winningCatch;
    int rewardEach;
};

class MatchRulesCatch : public ::testing::TestWithParam<CatchCase> {};

// The winning count is met by equality at the catch that reaches it; the target is truncated.
TEST_P(MatchRulesCatch, WinningCountAndRewardsOfComputerCatches) {
    const CatchCase& c = GetParam();
    MatchState state = Loaded(c.mode, c.minHiderSeekCount);
    for (int n = 1; n <= 6; ++n) {
        const MatchRules::Catch caught = MatchRules::OnHiderCaught(state, false);
        EXPECT_EQ(state.caughtHiderCount, n);
        // With a minimum of 2.9 the target is 2, so only the second catch reports a win; the
        // third, at count 3, does not. A target of 0 is never met because the first catch already
        // makes the count 1, and 7 lies beyond the six catches made.
        EXPECT_EQ(caught.allCaught, n == c.winningCatch) << "catch " << n;
        EXPECT_FALSE(caught.playerCaught);
        EXPECT_EQ(caught.reward, c.rewardEach) << "catch " << n;
    }
}

// The Hide case passes 3 yet wins at the sixth catch, so the minimum has no effect in that mode.
INSTANTIATE_TEST_SUITE_P(, MatchRulesCatch,
                         ::testing::Values(CatchCase{"hide_six", GameMode::Hide, 3.0f, 6, 0},
                                           CatchCase{"seek_truncated_target", GameMode::Seek, 2.9f, 2, 5},
                                           CatchCase{"seek_target_zero", GameMode::Seek, 0.0f, 0, 5},
                                           CatchCase{"seek_target_above_six", GameMode::Seek, 7.0f, 0, 5}),
                         [](const ::testing::TestParamInfo<CatchCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // use only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(MatchRules, PlayerCaughtIsALossWhateverTheCount) {
    MatchState state = Loaded(GameMode::Hide, 6.0f);
    // Five catches of computer hiders leave the count one short of all six.
    for (int n = 0; n < 5; ++n)
        MatchRules::OnHiderCaught(state, false);
    const MatchRules::Catch caught = MatchRules::OnHiderCaught(state, true);
    EXPECT_TRUE(caught.playerCaught);
    EXPECT_FALSE(caught.allCaught) << "the sixth catch was the player's: a loss, not the seeker's win";
    EXPECT_EQ(state.caughtHiderCount, 6);
}

TEST(MatchRules, RescuesAndCoinsPayOnlyThePlayer) {
    MatchState state = Loaded(GameMode::Hide, 6.0f);
    MatchRules::OnHiderCaught(state, false);
    MatchRules::OnHiderCaught(state, false);
    // A release by someone else still lowers the caught count, from 2 to 1, but earns nothing and
    // is not counted as a rescue.
    EXPECT_EQ(MatchRules::OnHiderReleased(state, false), 0);
    EXPECT_EQ(state.caughtHiderCount, 1);
    EXPECT_EQ(state.rescuedHiderCount, 0);
    EXPECT_EQ(MatchRules::OnHiderReleased(state, true), state.rewardPerRescue);
    EXPECT_EQ(state.caughtHiderCount, 0);
    EXPECT_EQ(state.rescuedHiderCount, 1);

    EXPECT_EQ(MatchRules::OnCoinCollected(state, false, 10), 0);
    EXPECT_EQ(MatchRules::OnCoinCollected(state, true, 10), 10);
    EXPECT_EQ(state.collectedCoin, 10);

    const MatchRules::Tally tally = MatchRules::WinTally(state);
    EXPECT_EQ(tally.count, 1);
    EXPECT_EQ(tally.rewardEach, state.rewardPerRescue);
    EXPECT_EQ(tally.collected, 10);
    // One rescue plus the ten coins; the coin refused above must not show up here.
    EXPECT_EQ(tally.total, 10 + state.rewardPerRescue);
}

// The timer stands still until the countdown ends, runs out once, and the first outcome decides.
TEST(MatchRules, TimerRunsAfterTheCountdownAndTheOutcomeIsDecidedOnce) {
    MatchState state = Loaded(GameMode::Hide, 6.0f);
    MatchRules::Begin(state, 1.0f);
    // Begin replaces the 30 seconds from loading and adds a quarter second to the length it is
    // given.
    EXPECT_FLOAT_EQ(state.time, 1.25f);
    EXPECT_EQ(MatchRules::Tick(state, 0.5f), MatchRules::Clock::Stopped) << "during the countdown";
    EXPECT_FLOAT_EQ(state.time, 1.25f);

    state.isCountdownPlayingTime = true;
    // 1.25 is exact in binary, so the subtraction leaves exactly zero. Time runs out only below
    // zero, which the next 0.02 brings about.
    EXPECT_EQ(MatchRules::Tick(state, 1.25f), MatchRules::Clock::Running) << "zero left is not out";
    EXPECT_EQ(MatchRules::Tick(state, 0.02f), MatchRules::Clock::RanOut);
    EXPECT_FALSE(state.isPlaying);
    EXPECT_EQ(MatchRules::Tick(state, 0.02f), MatchRules::Clock::Stopped);

    EXPECT_TRUE(MatchRules::Decide(state));
    EXPECT_FALSE(MatchRules::Decide(state));
    MatchRules::ResetForLevel(state, 30.0f, 6.0f);
    EXPECT_TRUE(MatchRules::Decide(state)) << "a new level's match is decided afresh";
}

}  // namespace
}  // namespace peekaboo
