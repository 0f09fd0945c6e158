#include <gtest/gtest.h>

#include <vector>

#include "game/autoplay/WalkerStallMeter.h"

namespace peekaboo::testing {
namespace {

constexpr float kDt = 0.02f;

// A stretch of one character's frames: in play or not, in a walking state or not, and how it
// moves (a steady step each frame, or a wobble to and fro of this size).
struct Stretch {
    float seconds;
    bool inPlay;
    bool walking;
    float step;
    float wobble = 0.0f;
};

struct StuckCase {
    const char* name;
    bool seeker;
    std::vector<Stretch> stretches;
    double stuck;
    double running;
};

class WalkerStallMeterCases : public ::testing::TestWithParam<StuckCase> {};

TEST_P(WalkerStallMeterCases, CountsWholeSpellsBeyondTheLongestHonestStand) {
    const StuckCase& c = GetParam();
    WalkerStallMeter meter;
    int who = 0;
    Vec3 at(0.0f);
    int frame = 0;
    for (const Stretch& s : c.stretches) {
        for (float t = 0.0f; t < s.seconds - 1e-4f; t += kDt, ++frame) {
            at.x += s.step;
            const float wobble = (frame % 2 == 0 ? 1.0f : -1.0f) * s.wobble;
            meter.Observe(&who, c.seeker, s.inPlay, s.walking, at + Vec3(0.0f, 0.0f, wobble), kDt, 3);
        }
    }
    EXPECT_NEAR(meter.stuckSeconds(), c.stuck, 0.05);
    EXPECT_NEAR(meter.runningSeconds(), c.running, 0.05);
}

// A walk moves 0.35 a frame, out of the spot at once; a stand stays put or wobbles inside the 0.3 spot.
INSTANTIATE_TEST_SUITE_P(
    Spells, WalkerStallMeterCases,
    ::testing::Values(
        StuckCase{"SeekerPinnedWhileSeeking", true, {{2, true, true, 0.35f}, {5, true, true, 0}}, 5, 7},
        StuckCase{"SeekerLookPauseIsHonest",
                  true,
                  {{2, true, true, 0.35f}, {2.9f, true, false, 0}, {1, true, true, 0.35f}},
                  0,
                  5.9},
        // Walk, give up, look, walk again: the state changes, the spot does not.
        StuckCase{"SeekerGivingUpOverAndOver",
                  true,
                  {{1.5f, true, true, 0, 0.12f},
                   {0.6f, true, false, 0},
                   {1.5f, true, true, 0, 0.12f},
                   {0.6f, true, false, 0},
                   {1.5f, true, true, 0, 0.12f},
                   {1, true, true, 0.35f}},
                  5.7,
                  6.7},
        StuckCase{"SeekerBeforeTheCountdownEnds",
                  true,
                  {{5.4f, false, false, 0}, {0.2f, true, true, 0}, {1, true, true, 0.35f}},
                  0,
                  1.2},
        StuckCase{"HiderRestIsHonest", false, {{5, true, false, 0}, {2, true, true, 0.35f}}, 0, 7},
        StuckCase{"HiderRestThenHeldUp",
                  false,
                  {{4, true, false, 0}, {3, true, true, 0}, {1, true, true, 0.35f}},
                  7,
                  8},
        StuckCase{"HiderStandingWithoutTrying", false, {{9, true, false, 0}}, 0, 9},
        // Caught: out of play, and the cage ends the spell.
        StuckCase{"HiderCaughtInBetween",
                  false,
                  {{4, true, true, 0}, {10, false, false, 0}, {4, true, true, 0}},
                  0,
                  8},
        StuckCase{"CreepingIsStillOneSpot", true, {{4, true, true, 0.001f}}, 4, 4},
        StuckCase{"SlowWalkerIsNotStuck", true, {{8, true, true, 0.01f}}, 0, 8}),
    [](const ::testing::TestParamInfo<StuckCase>& info) { return std::string(info.param.name); });

TEST(WalkerStallMeter, KeepsTheLongestSpellsAcrossMatches) {
    WalkerStallMeter meter;
    int a = 0, b = 0;
    for (int i = 0; i < 200; ++i)
        meter.Observe(&a, true, true, true, Vec3(0.0f), kDt, 4);
    meter.NewMatch();
    for (int i = 0; i < 500; ++i)
        meter.Observe(&b, false, true, true, Vec3(1.0f, 0.0f, 2.0f), kDt, 9);
    const std::vector<WalkerStallMeter::Spell> worst = meter.Worst();
    ASSERT_EQ(worst.size(), 2u);
    EXPECT_NEAR(worst[0].seconds, 10.0f, 0.05f);
    EXPECT_FALSE(worst[0].seeker);
    EXPECT_EQ(worst[0].level, 9);
    EXPECT_EQ(worst[0].at, Vec3(1.0f, 0.0f, 2.0f));
    EXPECT_NEAR(worst[1].seconds, 4.0f, 0.05f);
    EXPECT_TRUE(worst[1].seeker);
    EXPECT_NEAR(meter.stuckPercent(), 100.0, 0.01);
}

}  // namespace
}  // namespace peekaboo::testing
