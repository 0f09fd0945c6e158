/*
 * Checks the computer-run hider: it runs to a hiding point, rests there for a random time, then
 * picks another, and it halts when caught or when the match is over. The controller is set up on a
 * hider and its navigation agent, and from then on follows the hider's events, so the tests drive
 * the hider and watch its state, the agent and the chosen point's index.
 */
#include <gtest/gtest.h>

#include "game/characters/AIFixture.h"
#include "game/characters/HiderAIController.h"

namespace peekaboo::testing {
namespace {

using State = Hider::State;

class HiderAI : public AITest {
  protected:
    void SetUp() override {
        AITest::SetUp();
        SetHidePoints({{8, 0, -8}, {8, 0, 6}, {12, 0, -2}});
        hider = &MakeHider(Vec3(5.0f, 0.0f, 0.0f));
        agent = &hider->sceneObject().AddComponent<NavAgent>();
        ai = &hider->sceneObject().AddComponent<HiderAIController>();
        ai->Setup(*hider, *agent);
    }

    // Idle alone would not do: before the match the hider is idle too, but with an idle time of 0.
    bool Arrived() const { return hider->state == State::Idle && ai->idleTime > 0.0f; }

    Hider* hider = nullptr;
    NavAgent* agent = nullptr;
    HiderAIController* ai = nullptr;
};

TEST_F(HiderAI, SetUpTunesTheAgentAndStandsTheHiderStill) {
    EXPECT_FALSE(agent->updateRotation);
    EXPECT_FLOAT_EQ(agent->radius, 0.1f);
    EXPECT_FLOAT_EQ(ai->agentSpeed, 3.5f);
    EXPECT_EQ(hider->state, State::Idle);
    EXPECT_FLOAT_EQ(ai->idleTime, 0.0f);
    Step(10);
    EXPECT_EQ(hider->state, State::Idle);
}

TEST_F(HiderAI, RunsToHidingPointsAndRestsBetweenThem) {
    hider->StartGame();
    EXPECT_EQ(hider->state, State::Move);
    ASSERT_GE(ai->hidePositionIndex, 0);
    // The destination is picked within 1 unit of the point, not exactly on it; the 1.05 used on
    // arrival adds a little for where the agent stops.
    EXPECT_LE(FromPoint(agent->destination(), ai->hidePositionIndex), 1.0f + 1e-3f);

    int previous = -1;
    for (int run = 0; run < 3; ++run) {
        ASSERT_LT(StepUntil([&] { return Arrived(); }, 15.0), 15.0) << run;
        EXPECT_LE(FromPoint(hider->transform().position(), ai->hidePositionIndex), 1.05f);
        EXPECT_NE(ai->hidePositionIndex, previous);
        previous = ai->hidePositionIndex;
        const float idle = ai->idleTime;
        EXPECT_GE(idle, 1.0f);
        EXPECT_LE(idle, 5.0f);
        // StepUntil gives the seconds waited. They may differ from the drawn rest by 0.03, little
        // more than one 0.02 second frame.
        const double rest = StepUntil([&] { return hider->state == State::Move; }, 6.0);
        EXPECT_NEAR(rest, idle, 0.03);
        EXPECT_NE(ai->hidePositionIndex, previous);
    }
}

TEST_F(HiderAI, CaughtHiderHaltsAndFreedHiderRunsOnAtItsOldSpeed) {
    hider->StartGame();
    Step(20);
    hider->GetCaught();
    EXPECT_FLOAT_EQ(agent->speed, 0.0f);
    EXPECT_TRUE(agent->isStopped);
    const Vec3 cagedAt = hider->transform().position();
    Step(50);
    EXPECT_LT(glm::distance(hider->transform().position(), cagedAt), 1e-3f);

    const int before = ai->hidePositionIndex;
    hider->GetReleased(hider);

    EXPECT_EQ(hider->state, State::Move);
    EXPECT_NE(ai->hidePositionIndex, before);
    EXPECT_FLOAT_EQ(agent->speed, 3.5f);
    EXPECT_FALSE(agent->isStopped);
    // Half a second at 3.5 units a second is at most 1.75 units, so 0.5 leaves room for speeding
    // up.
    Step(25);
    EXPECT_GT(glm::distance(hider->transform().position(), cagedAt), 0.5f);
}

TEST_F(HiderAI, WinningHiderDoesNothingMore) {
    hider->StartGame();
    hider->StopGame();
    hider->ToWinState();
    // Longer than the longest rest of 5 seconds, so a rest timer still running would have sent the
    // hider off.
    StepSeconds(6.0);
    EXPECT_EQ(hider->state, State::Win);
}

TEST_F(HiderAI, AfterTheMatchAnIdleHiderSetsOffWithoutMoving) {
    hider->StartGame();
    ASSERT_LT(StepUntil([&] { return Arrived(); }, 15.0), 15.0);
    hider->StopGame();
    const Vec3 at = hider->transform().position();

    // The rest timer outlives StopGame: 5.1 seconds cover the longest rest, after which the state
    // is Move although the position holds.
    StepSeconds(5.1);

    EXPECT_EQ(hider->state, State::Move);
    EXPECT_TRUE(ai->isPlaying);
    EXPECT_LT(glm::distance(hider->transform().position(), at), 1e-3f);
}

TEST_F(HiderAI, LeavesTheHidersListsWhenDestroyed) {
    const size_t caughtSubscribers = hider->OnGetCaught.Count();
    SceneObject::Destroy(*ai);
    Step();
    // Something else still listens for captures, hence one less rather than zero; for the start of
    // the match the controller was the sole listener.
    EXPECT_EQ(hider->OnGetCaught.Count(), caughtSubscribers - 1);
    EXPECT_EQ(hider->OnStartGame.Count(), 0u);
    hider->StartGame();
    EXPECT_EQ(hider->state, State::Idle);
}

}  // namespace
}  // namespace peekaboo::testing
