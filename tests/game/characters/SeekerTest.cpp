/*
 * Checks the seeker's own rules for catching and hearing, without a controller driving it. Hiders
 * are placed by distance and angle around a seeker at the origin, the match is started, and the
 * seeker is then asked about them directly. Starting the match comes before these questions
 * because it prepares the catch reach. Catching depends on distance, facing and a clear line,
 * whereas hearing depends on distance and on the hider moving. The remaining tests cover state
 * changes, their animation parameters and the start and stop events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "game/characters/CharacterFixture.h"

namespace peekaboo::testing {
namespace {

// Where a hider stands relative to a seeker at the origin facing +Z: `distance` away, `angle`
// degrees off its facing (positive towards +X).
Vec3 Around(float distance, float angle) {
    // Sine goes to X and cosine to Z because the angle starts at +Z. Around(1.5, -30) gives about
    // (-0.75, 0, 1.3), ahead and to the left.
    const float a = angle * math::kDeg2Rad;
    return Vec3(std::sin(a) * distance, 0.0f, std::cos(a) * distance);
}

struct CatchCase {
    std::string name;
    float distance;
    float angle;
    // A wall (or other object) across the line of sight at this distance, on this layer.
    std::optional<float> wallAt;
    int wallLayer;
    bool caught;
};

class SeekerCatch : public CharacterTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(SeekerCatch, NeedsDistanceFacingAndAClearLine) {
    const CatchCase& c = GetParam();
    Seeker& seeker = MakeSeeker(Vec3(0.0f));
    Hider& hider = MakeHider(Around(c.distance, c.angle));
    if (c.wallAt) MakeWall(Vec3(0.0f, 1.0f, *c.wallAt), Vec3(4.0f, 2.0f, 0.2f), c.wallLayer);
    StartMatch();

    EXPECT_EQ(seeker.CanCatch(hider), c.caught);
    // A successful CanCatch also starts the reward particles, so this line relies on the call
    // above it, and a refused catch must leave them off.
    EXPECT_EQ(seeker.particleRewardCatch->isPlaying(), c.caught);
}

// The distance limit is exclusive and the angle limit inclusive: exactly 2.0 units fails, while
// exactly 45 degrees to either side passes. An obstacle counts only on the wall or door layer and
// only in front of the hider, so a wall at 1.8 does not protect one at 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeekerCatch,
    ::testing::Values(CatchCase{"StraightAheadInReach", 1.99f, 0.0f, std::nullopt, 0, true},
                      CatchCase{"AtCatchDistance", 2.0f, 0.0f, std::nullopt, 0, false},
                      CatchCase{"At45Degrees", 1.0f, 45.0f, std::nullopt, 0, true},
                      CatchCase{"AtMinus45Degrees", 1.0f, -45.0f, std::nullopt, 0, true},
                      CatchCase{"At46Degrees", 1.0f, 46.0f, std::nullopt, 0, false},
                      CatchCase{"Behind", 0.5f, 180.0f, std::nullopt, 0, false},
                      CatchCase{"WallInBetween", 1.5f, 0.0f, 1.0f, Layers::kWall, false},
                      CatchCase{"DoorInBetween", 1.5f, 0.0f, 1.0f, Layers::kDoor, false},
                      CatchCase{"WallBeyond", 1.5f, 0.0f, 1.8f, Layers::kWall, true},
                      CatchCase{"PropInBetween", 1.5f, 0.0f, 1.0f, Layers::kDefault, true},
                      CatchCase{"CharacterInBetween", 1.5f, 0.0f, 1.0f, Layers::kCharacter, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(CharacterTest, UncatchableOrCaughtHidersAreNeverCaught) {
    Seeker& seeker = MakeSeeker(Vec3(0.0f));
    Hider& shielded = MakeHider(Around(1.0f, 0.0f));
    // Ten degrees off the facing keeps this hider within reach and beside the other one, so only
    // its being caught can rule it out.
    Hider& caged = MakeHider(Around(1.0f, 10.0f));
    shielded.canBeCaught = false;
    StartMatch();
    caged.GetCaught();

    EXPECT_FALSE(seeker.CanCatch(shielded));
    EXPECT_FALSE(seeker.CanCatch(caged));
    EXPECT_FALSE(seeker.particleRewardCatch->isPlaying());
}

TEST_F(CharacterTest, CatchReachIsSetWhenTheMatchStarts) {
    Seeker& seeker = MakeSeeker(Vec3(0.0f));
    Hider& hider = MakeHider(Around(1.0f, 0.0f));
    // The squared reach is still zero before the match, and no distance is below zero, so even a
    // hider right ahead cannot be caught. The start turns the catch distance of 2 into 4.
    EXPECT_FLOAT_EQ(seeker.catchDistanceSqr, 0.0f);
    EXPECT_FALSE(seeker.CanCatch(hider));

    StartMatch();

    EXPECT_FLOAT_EQ(seeker.catchDistanceSqr, 4.0f);
    EXPECT_TRUE(seeker.isPlaying);
    EXPECT_EQ(Seeker::wallBitmask, LayerMask::Of(Layers::kWall) | LayerMask::Of(Layers::kDoor));
    EXPECT_TRUE(seeker.CanCatch(hider));
}

TEST_F(CharacterTest, CheckCatchHidersCatchesEveryoneInReach) {
    Seeker& seeker = MakeSeeker(Vec3(0.0f));
    Hider& near = MakeHider(Around(1.0f, 0.0f));
    Hider& far = MakeHider(Around(3.0f, 0.0f));
    // At 1.5 units and 30 degrees to the left this hider passes both limits, so the scan has to go
    // on after its first catch. The one at 3 units is too far.
    Hider& side = MakeHider(Around(1.5f, -30.0f));
    StartMatch();

    seeker.CheckCatchHiders();

    EXPECT_EQ(near.state, Hider::State::Caught);
    EXPECT_EQ(side.state, Hider::State::Caught);
    EXPECT_NE(far.state, Hider::State::Caught);
}

struct HearCase {
    std::string name;
    float distance;
    bool moving;
    bool wall;
    bool heard;
};

class SeekerHearing : public CharacterTest, public ::testing::WithParamInterface<HearCase> {};

TEST_P(SeekerHearing, HearsMovingHidersInRangeThroughWalls) {
    const HearCase& c = GetParam();
    Seeker& seeker = MakeSeeker(Vec3(0.0f));
    // Behind the seeker: hearing does not care where it faces.
    Hider& hider = MakeHider(Around(c.distance, 180.0f));
    if (c.wall) MakeWall(Vec3(0.0f, 1.0f, -1.0f), Vec3(4.0f, 2.0f, 0.2f));
    StartMatch();
    // The hider is set moving after the match has started, so that it is in the Move state when
    // the seeker is asked.
    if (c.moving) hider.ToMoveState();

    EXPECT_EQ(seeker.CanHear(hider), c.heard);
}

// The hearing limit is exclusive like the catch limit: 4.9 units is heard even through a wall,
// while 5.0 is not heard with nothing in between.
INSTANTIATE_TEST_SUITE_P(Cases, SeekerHearing,
                         ::testing::Values(HearCase{"MovingBehindWall", 4.9f, true, true, true},
                                           HearCase{"MovingAtHearDistance", 5.0f, true, false, false},
                                           HearCase{"StandingClose", 1.0f, false, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CharacterTest, CaughtOrWinningHidersAreNotHeard) {
    Seeker& seeker = MakeSeeker(Vec3(0.0f));
    // One unit is far inside the hearing distance, so any refusal below comes from the hider's
    // state.
    Hider& hider = MakeHider(Around(1.0f, 0.0f));
    StartMatch();
    hider.ToMoveState();
    hider.GetCaught();
    EXPECT_FALSE(seeker.CanHear(hider));
    hider.ToWinState();
    EXPECT_FALSE(seeker.CanHear(hider));
}

TEST_F(CharacterTest, SeekerStatesSetTheirAnimationParameters) {
    Seeker& seeker = MakeSeeker(Vec3(0.0f));
    Step();
    using S = Seeker::State;
    seeker.ToSeekState();
    EXPECT_EQ(seeker.state, S::Seek);
    EXPECT_TRUE(Param(seeker, "move"));
    for (auto [to, state] : {std::pair{&Seeker::ToLookState, S::Look},
                             {&Seeker::ToHearState, S::Hear},
                             {&Seeker::ToHitState, S::Hit},
                             {&Seeker::ToStartState, S::Start}}) {
        // Going back to Seek sets the move parameter again, so each state has to clear it itself.
        // Without this step, the first state to clear it would make the check pass for those after
        // it.
        seeker.ToSeekState();
        (seeker.*to)();
        EXPECT_EQ(seeker.state, state);
        EXPECT_FALSE(Param(seeker, "move"));
    }
    seeker.ToWinState();
    EXPECT_TRUE(Param(seeker, "win"));
    seeker.ToLoseState();
    EXPECT_EQ(seeker.state, S::Lose);
    EXPECT_TRUE(Param(seeker, "sad"));
}

TEST_F(CharacterTest, StartAndStopGameLeaveTheSeekerStateAlone) {
    Seeker& seeker = MakeSeeker(Vec3(0.0f));
    int started = 0;
    int stopped = 0;
    seeker.OnStartGame.Subscribe([&] { ++started; });
    seeker.OnStopGame.Subscribe([&] { ++stopped; });
    // Look is neither the start state nor the walking one, so a start or stop that changed the
    // state would show in the check below.
    seeker.ToLookState();

    seeker.StartGame();
    seeker.StopGame();

    EXPECT_EQ(seeker.state, Seeker::State::Look);
    EXPECT_FALSE(seeker.isPlaying);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
}

}  // namespace
}  // namespace peekaboo::testing
