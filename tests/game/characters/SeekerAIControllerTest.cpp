/*
 * Checks the computer seeker's round of patrolling, looking, hearing and hitting, and the steering
 * function that turns a body along its velocity. Tests place their hiders first and then call
 * StartSeeker, which builds the seeker, its agent and its driver and starts the match. From there
 * they step frames, or force a state on the driver, and read the seeker's state together with the
 * agent's destination and stop flag. Hiders here have no driver of their own, so the tests set
 * their states and positions by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/characters/AIFixture.h"
#include "game/characters/AgentSteering.h"
#include "game/characters/SeekerAIController.h"

namespace peekaboo::testing {
namespace {

using S = Seeker::State;

class SeekerAI : public AITest {
  protected:
    void SetUp() override {
        AITest::SetUp();
        // The order matters: hidePositionIndex on the driver is used with FromPoint as an index
        // into this list.
        SetHidePoints({{8, 0, -8}, {8, 0, 6}, {12, 0, -2}});
    }

    // The seeker at `at` facing +Z, with hiders placed before the match starts.
    void StartSeeker(const Vec3& at) {
        seeker = &MakeSeeker(at);
        agent = &seeker->sceneObject().AddComponent<NavAgent>();
        ai = &seeker->sceneObject().AddComponent<SeekerAIController>();
        // Set up before the match starts, because the driver learns of the start through the
        // seeker's own list of subscribers.
        ai->Setup(*seeker, *agent);
        StartMatch();
    }

    // A pause that does not end by itself, so a test decides what happens during it.
    void HoldLook() {
        ai->ToLookState();
        // Written after ToLookState, since entering the state picks a short lookTime of its own.
        ai->lookTime = 100.0f;
    }

    // All three stay null until StartSeeker has run.
    Seeker* seeker = nullptr;
    NavAgent* agent = nullptr;
    SeekerAIController* ai = nullptr;
};

TEST_F(SeekerAI, SetUpSpeedsUpTheAgentAndTurnsItsSteeringOff) {
    StartSeeker(Vec3(5.0f, 0.0f, 0.0f));
    // 3.5 * 1.25 = 4.375 units a second.
    EXPECT_FLOAT_EQ(agent->speed, 3.5f * 1.25f);
    EXPECT_FLOAT_EQ(agent->radius, 0.1f);
    // The driver turns the body itself, for instance towards a sound while standing, so the agent
    // must not write the rotation as well.
    EXPECT_FALSE(agent->updateRotation);
}

TEST_F(SeekerAI, PatrolsHidingPointsWithAShortLookAtEach) {
    StartSeeker(Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(seeker->state, S::Seek);
    // The walk leads to a spot within 1 unit of the hiding point, not to the exact point.
    EXPECT_LE(FromPoint(agent->destination(), ai->hidePositionIndex), 1.0f + 1e-3f);

    // Matches no index, so the first round's comparison with it passes.
    int previous = -1;
    for (int walk = 0; walk < 3; ++walk) {
        // StepUntil gives the seconds that went by; a result below the limit means the state was
        // reached in time.
        ASSERT_LT(StepUntil([&] { return seeker->state == S::Look; }, 15.0), 15.0) << walk;
        EXPECT_LE(FromPoint(seeker->transform().position(), ai->hidePositionIndex), 1.05f);
        EXPECT_TRUE(agent->isStopped);
        EXPECT_NE(ai->hidePositionIndex, previous);
        previous = ai->hidePositionIndex;
        const float look = ai->lookTime;
        EXPECT_GE(look, 0.5f);
        EXPECT_LE(look, 0.75f);
        // The look may turn either way, so only the size of the speed is fixed. In the longest
        // pause of 0.75 seconds it sweeps 90 degrees.
        EXPECT_EQ(std::abs(ai->lookRotateSpeed), 120.0f);
        const double pause = StepUntil([&] { return seeker->state == S::Seek; }, 2.0);
        // The slack of 0.03 covers the one frame of 0.02 by which the end can be noticed late.
        EXPECT_NEAR(pause, look, 0.03);
        // The next point is chosen at the end of the pause and must differ from the one just
        // searched.
        EXPECT_NE(ai->hidePositionIndex, previous);
        EXPECT_FALSE(agent->isStopped);
    }
}

TEST_F(SeekerAI, TurnsToAMovingHiderHeardThroughAWallThenWalksThere) {
    // Across the inner wall, 4 units away.
    Hider& hider = MakeHider(Vec3(-2.0f, 0.0f, 0.0f));
    StartSeeker(Vec3(2.0f, 0.0f, 0.0f));
    // Being in Move is what makes a hider audible; it does not actually travel here, so the heard
    // position stays its position.
    hider.ToMoveState();

    Step();

    ASSERT_EQ(seeker->state, S::Hear);
    EXPECT_EQ(ai->hearTarget.Get(), &hider);
    EXPECT_TRUE(agent->isStopped);
    EXPECT_GE(ai->hearTime, 0.7f);
    EXPECT_LE(ai->hearTime, 1.0f);
    // Nearly a quarter turn anticlockwise: the seeker had begun to face its patrol route.
    const Vec3 toSound = hider.transform().position() - seeker->transform().position();
    // With x before z, atan2 gives a yaw counted from +Z: a sound towards -X lies at -90 degrees.
    const float facing = std::atan2(toSound.x, toSound.z) * math::kRad2Deg;
    const float turn = math::DeltaAngle(math::Yaw(seeker->transform().rotation()), facing);
    EXPECT_NEAR(turn, -90.0f, 5.0f);
    // The turn is spread evenly over the hearing time, so speed times time gives the whole angle:
    // -90 degrees in 0.9 seconds would be -100 a second.
    EXPECT_NEAR(ai->hearRotateSpeed * ai->hearTime, turn, 1e-2f);

    const double turning = StepUntil([&] { return seeker->state == S::Seek; }, 1.2);
    EXPECT_GE(turning, 0.7);
    // The longest hearing time of 1 second plus one frame of 0.02.
    EXPECT_LE(turning, 1.02);
    EXPECT_TRUE(ai->isSeekingHearTarget);
    // The same heading as -90, as Yaw counts from 0 to 360.
    EXPECT_NEAR(math::Yaw(seeker->transform().rotation()), 270.0f, 3.0f);
    const Vec3 heard = ai->hearPosition;
    EXPECT_LT(glm::distance(heard, hider.transform().position()), 1e-4f);
    EXPECT_LE(std::abs(agent->destination().x - heard.x), 1.05f);
    // The offset's second coordinate goes up, not along Z, so the walk keeps the sound's Z.
    EXPECT_NEAR(agent->destination().z, heard.z, 1e-2f);
}

TEST_F(SeekerAI, IgnoresSoundsOnTheWayToAHeardPositionButHearsAgainWhenItLooks) {
    Hider& hider = MakeHider(Vec3(-2.0f, 0.0f, -4.0f));
    // Heard but never caught, so the walk there ends in a pause rather than a catch.
    hider.canBeCaught = false;
    StartSeeker(Vec3(2.0f, 0.0f, -4.0f));
    hider.ToMoveState();
    Step();
    ASSERT_EQ(seeker->state, S::Hear);
    ASSERT_LT(StepUntil([&] { return seeker->state == S::Seek; }, 2.0), 2.0);
    ASSERT_TRUE(ai->isSeekingHearTarget);

    // The hider is still in Move all this while, so only the walk to the heard position keeps the
    // seeker from turning again.
    Step(10);
    EXPECT_EQ(seeker->state, S::Seek);

    ASSERT_LT(StepUntil([&] { return seeker->state != S::Seek; }, 15.0), 15.0);
    EXPECT_EQ(seeker->state, S::Look);
    // The first frame of the pause listens again, and the hider is still running about.
    Step();
    EXPECT_EQ(seeker->state, S::Hear);
}

TEST_F(SeekerAI, StandingHidersAreNeverHeard) {
    // Only 1.6 units away, much nearer than the 4 units at which a moving hider is heard above.
    Hider& hider = MakeHider(Vec3(-0.8f, 0.0f, 0.0f));
    StartSeeker(Vec3(0.8f, 0.0f, 0.0f));
    hider.ToIdleState();
    // The seeker listens during a look, and the long pause keeps it on the spot for the whole
    // test.
    HoldLook();

    StepSeconds(2.0);

    EXPECT_EQ(seeker->state, S::Look);
}

TEST_F(SeekerAI, FirstAudibleHiderOfTheListIsTheTarget) {
    // 4.5 units from the seeker while the second is only 2 away, so the list's order has to win
    // over nearness.
    Hider& first = MakeHider(Vec3(-3.5f, 0.0f, 0.0f));
    Hider& second = MakeHider(Vec3(-1.0f, 0.0f, 0.0f));
    StartSeeker(Vec3(1.0f, 0.0f, 0.0f));
    // The second starts moving first, so the order in which they became audible cannot explain the
    // result either.
    second.ToMoveState();
    first.ToMoveState();

    Step();

    EXPECT_EQ(seeker->state, S::Hear);
    EXPECT_EQ(ai->hearTarget.Get(), &first);
}

struct TurnCase {
    std::string name;
    float yaw;
    Vec3 sound;
    // The signed angle in degrees the seeker should turn; positive is to the right, from +Z
    // towards +X.
    float turn;
};

class SeekerTurn : public SeekerAI, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(SeekerTurn, TurnsTheShortWayTowardsTheSound) {
    const TurnCase& c = GetParam();
    StartSeeker(Vec3(5.0f, 0.0f, 0.0f));
    seeker->transform().SetRotation(math::YawRotation(c.yaw));
    ai->hearPosition = Vec3(5.0f, 0.0f, 0.0f) + c.sound;

    // Works out speed and time from the present rotation and hearPosition, so both have to be set
    // before this call.
    ai->ToHearState();

    EXPECT_NEAR(ai->hearRotateSpeed * ai->hearTime, c.turn, 1e-3f);
}

// In the last case the sound lies at yaw 45 and the seeker faces 300: the difference of -255
// becomes +105 the short way. A sound straight behind counts as +180, not -180.
INSTANTIATE_TEST_SUITE_P(Cases, SeekerTurn,
                         ::testing::Values(TurnCase{"Ahead", 0.0f, {0, 0, 3}, 0.0f},
                                           TurnCase{"Right", 0.0f, {3, 0, 0}, 90.0f},
                                           TurnCase{"Left", 0.0f, {-3, 0, 0}, -90.0f},
                                           TurnCase{"StraightBehind", 0.0f, {0, 0, -3}, 180.0f},
                                           TurnCase{"BehindWhileFacingX", 90.0f, {-3, 0, 0}, 180.0f},
                                           TurnCase{"AcrossZeroYaw", 300.0f, {3, 0, 3}, 105.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SeekerAI, CatchingTheFirstHiderStopsAndFacesItOthersChangeNothing) {
    // Made first, which is what sets it apart from the other one; its catch alone puts the seeker
    // into Hit.
    Hider& player = MakeHider(Vec3(-8.0f, 0.0f, 0.0f));
    Hider& other = MakeHider(Vec3(5.0f, 0.0f, 1.0f));
    StartSeeker(Vec3(5.0f, 0.0f, 0.0f));
    HoldLook();
    Step();
    EXPECT_EQ(other.state, Hider::State::Caught);
    EXPECT_EQ(seeker->state, S::Look);

    // About 1.3 units from the seeker, within its reach.
    player.transform().SetPosition(Vec3(5.5f, 0.0f, 1.2f));
    Step();
    EXPECT_EQ(player.state, Hider::State::Caught);
    EXPECT_EQ(seeker->state, S::Hit);
    EXPECT_TRUE(agent->isStopped);

    // Moved after its capture to show that the seeker goes on facing it in Hit rather than keeping
    // the heading of the catch.
    player.transform().SetPosition(Vec3(2.0f, 0.0f, -3.0f));
    Step();
    const Vec3 toPlayer = glm::normalize(player.transform().position() - seeker->transform().position());
    EXPECT_NEAR(glm::dot(seeker->transform().forward(), toPlayer), 1.0f, 1e-4f);
    StepSeconds(1.0);
    EXPECT_EQ(seeker->state, S::Hit);
}

// Both things happen in the same frame: the first hider, 1 unit ahead, is caught, and the runner
// behind is heard. The catch counts, but the state left at the end is Hear.
TEST_F(SeekerAI, HeardHiderOutranksACatchOfTheFirstHiderInALookFrame) {
    Hider& player = MakeHider(Vec3(5.0f, 0.0f, 1.0f));
    Hider& runner = MakeHider(Vec3(5.0f, 0.0f, -3.0f));
    StartSeeker(Vec3(5.0f, 0.0f, 0.0f));
    HoldLook();
    runner.ToMoveState();

    Step();

    EXPECT_EQ(player.state, Hider::State::Caught);
    EXPECT_EQ(seeker->state, S::Hear);
    EXPECT_EQ(ai->hearTarget.Get(), &runner);
}

// What the frame began in decides whether the seeker listens, whatever the catch scan did since.
struct ListenCase {
    std::string name;
    S startState;
    bool walkingToSound;
    bool playerInReach;
    S endState;
};

class SeekerListening : public SeekerAI, public ::testing::WithParamInterface<ListenCase> {};

TEST_P(SeekerListening, HearingFollowsTheStateTheFrameBeganIn) {
    const ListenCase& c = GetParam();
    Hider& player = MakeHider(c.playerInReach ? Vec3(5.0f, 0.0f, 1.0f) : Vec3(-8.0f, 0.0f, 0.0f));
    Hider& runner = MakeHider(Vec3(5.0f, 0.0f, -3.0f));
    StartSeeker(Vec3(5.0f, 0.0f, 0.0f));
    // Straight on, so the seeker keeps facing the player while it walks.
    if (c.startState == S::Seek) ai->Seek(Vec3(5.0f, 0.0f, 8.0f));
    if (c.startState == S::Hit) ai->ToHitState();
    // Set after the state calls above, so that the case's value is the one the frame begins with.
    ai->isSeekingHearTarget = c.walkingToSound;
    runner.ToMoveState();

    Step();

    EXPECT_EQ(player.state == Hider::State::Caught, c.playerInReach);
    EXPECT_EQ(seeker->state, c.endState);
}

// On patrol the seeker listens, so hearing replaces the Hit of the catch. On its way to a sound it
// is deaf and the catch leaves Hit, or Seek if nobody is in reach. A frame begun in Hit does not
// listen either.
INSTANTIATE_TEST_SUITE_P(Cases, SeekerListening,
                         ::testing::Values(ListenCase{"PatrolCatch", S::Seek, false, true, S::Hear},
                                           ListenCase{"WalkToSoundCatch", S::Seek, true, true, S::Hit},
                                           ListenCase{"WalkToSound", S::Seek, true, false, S::Seek},
                                           ListenCase{"Hit", S::Hit, false, false, S::Hit}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SeekerAI, StopGameHaltsTheSeeker) {
    StartSeeker(Vec3(5.0f, 0.0f, 0.0f));
    Step(10);
    seeker->StopGame();
    const Vec3 at = seeker->transform().position();

    StepSeconds(2.0);

    EXPECT_FALSE(ai->isPlaying);
    EXPECT_TRUE(agent->isStopped);
    EXPECT_LT(glm::distance(seeker->transform().position(), at), 1e-3f);
    // Stopping clears isPlaying and halts the agent but leaves the state as it was, so Seek alone
    // does not mean that the seeker is walking.
    EXPECT_EQ(seeker->state, S::Seek);
}

// Its subscriptions end with it: a match started or stopped after it is gone reaches nothing.
TEST_F(SeekerAI, LeavesTheSeekersListsWhenDestroyed) {
    StartSeeker(Vec3(5.0f, 0.0f, 0.0f));
    seeker->StopGame();
    SceneObject::Destroy(*ai);
    // Gives the destruction a frame to take effect before the lists are counted.
    Step();
    EXPECT_EQ(seeker->OnStartGame.Count(), 0u);
    EXPECT_EQ(seeker->OnStopGame.Count(), 0u);
    // The agent was stopped by the StopGame above; with the driver gone, nothing may set it moving
    // again.
    seeker->StartGame();
    Step();
    EXPECT_TRUE(agent->isStopped) << "a dead driver's match start set the agent off";
    seeker->StopGame();
}

struct FaceCase {
    float dt;
    float expectedYaw;
};

class FaceVelocity : public EngineTest, public ::testing::WithParamInterface<FaceCase> {};

// The share of the turn made is 25 times dt, held at 1: 0.02 gives 0.5 and so 45 of the 90
// degrees, 0.04 gives all of it, and 0.1 would give 2.5 but must not turn past the target.
TEST_P(FaceVelocity, TurnsByTwentyFiveTimesTheFrameTimeAtMostAllTheWay) {
    SceneObject& body = Create("Body");
    steering::FaceVelocity(body.transform(), Vec3(3.0f, 0.0f, 0.0f), GetParam().dt);
    EXPECT_NEAR(math::Yaw(body.transform().rotation()), GetParam().expectedYaw, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FaceVelocity,
                         ::testing::Values(FaceCase{0.02f, 45.0f}, FaceCase{0.04f, 90.0f},
                                           FaceCase{0.1f, 90.0f}, FaceCase{0.0f, 0.0f}));

// A zero velocity has no direction to face. The test runs without a parameter, so it must not call
// GetParam().
TEST_F(FaceVelocity, StandingStillKeepsTheHeading) {
    SceneObject& body = Create("Body");
    body.transform().SetRotation(math::YawRotation(30.0f));
    steering::FaceVelocity(body.transform(), Vec3(0.0f), 0.1f);
    EXPECT_NEAR(math::Yaw(body.transform().rotation()), 30.0f, 1e-3f);
}

}  // namespace
}  // namespace peekaboo::testing
