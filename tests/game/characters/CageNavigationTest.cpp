/*
 * Checks how hiders and the navigation mesh get along once a caught hider's cage takes up ground.
 * Walker builds a computer-driven hider that is already running, the tests catch one hider to put
 * a cage down, then watch the others frame by frame. One group sends a second hider past or to the
 * bars, one frees the caged hider and looks at the ground again, and the last follows a hider from
 * one rest to the next. The caught hider must be in place before any path or sample is asked for,
 * since the answers depend on its cage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/navigation/NavMesh.h"
#include "game/characters/AIFixture.h"
#include "game/characters/CageEffect.h"
#include "game/characters/HiderAIController.h"

namespace peekaboo::testing {
namespace {

using State = Hider::State;

// The game's reach for freeing a team-mate: touching the bars.
constexpr float kRescueDistance = CageEffect::kRadius + 0.2f;

// Height is ignored, so mesh points and body positions compare by ground distance alone.
float FlatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

class CageNavigation : public AITest {
  protected:
    void SetUp() override {
        AITest::SetUp();
        // All three points lie on the same side of the inner wall as the cages at x = 5.
        SetHidePoints({{8, 0, -8}, {8, 0, 6}, {12, 0, -2}});
    }

    // A computer hider, started.
    Hider& Walker(const Vec3& at) {
        Hider& hider = MakeHider(at);
        hider.rescueDistance = kRescueDistance;
        NavAgent& agent = hider.sceneObject().AddComponent<NavAgent>();
        hider.sceneObject().AddComponent<HiderAIController>().Setup(hider, agent);
        // One frame runs with the agent and controller attached before the hider is started.
        Step();
        hider.StartGame();
        return hider;
    }
    static NavAgent& AgentOf(Hider& h) { return *h.GetComponent<NavAgent>(); }
};

// A computer hider sent along a way that a caught team-mate's cage stands on.
struct WayPastACage {
    const char* name;
    Vec3 caged;
    Vec3 from;
    // A rescuer's destination is the cage instead, though the path query still runs to this point.
    Vec3 to;
    // Sent to the cage itself: it frees the one inside.
    bool rescue;
};

class CageNavigationWays : public CageNavigation, public ::testing::WithParamInterface<WayPastACage> {};

TEST_P(CageNavigationWays, WalkersGoRoundCagesAndRescuersWalkToTheBars) {
    const WayPastACage& c = GetParam();
    Hider& caged = Walker(c.caged);
    caged.canRescueOthers = false;
    Hider& walker = Walker(c.from);
    // Passing by, a hider frees the one inside; here only the rescuer means to.
    walker.canRescueOthers = c.rescue;
    caged.GetCaught();
    // Read after the catch rather than taken from the case, because the hider had already started
    // and a frame has run since.
    const Vec3 cage = caged.transform().position();

    // The paths of every query run round the bars.
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(c.from, c.to, path));
    for (size_t i = 0; i + 1 < path.corners.size(); ++i) {
        const Vec3 a = path.corners[i];
        const Vec3 b = path.corners[i + 1];
        // Checking corners alone would miss a leg that cuts through the cage, so each leg is
        // sampled every twentieth of its length.
        for (float t = 0.0f; t <= 1.0f; t += 0.05f)
            EXPECT_GE(FlatDistance(a + (b - a) * t, cage), CageEffect::kRadius);
    }

    ASSERT_TRUE(AgentOf(walker).SetDestination(c.rescue ? cage : c.to));
    float nearest = std::numeric_limits<float>::infinity();
    // At 0.02 s a frame this allows 6 s, and stops early once the walker leaves Move or the caged
    // hider is freed.
    for (int i = 0; i < 300 && walker.state == State::Move && caged.state == State::Caught; ++i) {
        Step();
        nearest = std::min(nearest, FlatDistance(walker.transform().position(), cage));
        if (caged.state == State::Caught) {
            ASSERT_LT(FlatDistance(caged.transform().position(), cage), 1e-4f) << "the caged hider stays put";
        }
    }
    if (c.rescue) {
        EXPECT_EQ(caged.state, State::Move) << "freed, and off again";
        return;
    }
    EXPECT_EQ(caged.state, State::Caught);
    // The walker's centre keeps its own radius outside the bars, so its body does not overlap
    // them.
    EXPECT_GE(nearest, CageEffect::kRadius + AgentOf(walker).radius - 1e-3f);
    EXPECT_LT(FlatDistance(walker.transform().position(), c.to), 0.3f) << "it got there rather than gave up";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CageNavigationWays,
    ::testing::Values(WayPastACage{"StraightThrough", {5, 0, -5}, {5, 0, -9}, {5, 0, -1}, false},
                      WayPastACage{"GrazingIt", {5.3f, 0, -5}, {5, 0, -9}, {5, 0, -1}, false},
                      WayPastACage{"ToTheBars", {5, 0, -5}, {5, 0, -9}, {}, true},
                      WayPastACage{"ToTheBarsFromBehind", {5, 0, -5}, {5, 0, -1}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CageNavigation, FreeingGivesTheGroundBackWhereTheHiderStands) {
    Hider& caged = Walker({5, 0, -5});
    Step(10);
    caged.GetCaught();
    const Vec3 at = caged.transform().position();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(at, hit, 2.0f));
    // While the cage stands, the nearest walkable ground is outside the bars; after the release
    // the same query finds the spot itself.
    EXPECT_GE(FlatDistance(hit.position, at), CageEffect::kRadius);
    caged.GetReleased(&caged);
    EXPECT_EQ(caged.state, State::Move);
    EXPECT_TRUE(AgentOf(caged).isOnNavMesh());
    EXPECT_LT(FlatDistance(caged.transform().position(), at), 1e-3f);
    ASSERT_TRUE(NavMesh::SamplePosition(at, hit, 2.0f));
    EXPECT_LT(FlatDistance(hit.position, at), 1e-2f);
}

// A hider rests at a hiding point; then cages close in round it, or not, and the hider sets off
// for one of the other points.
struct AfterARest {
    const char* name;
    bool shutIn;
};

class RestsBesideACage : public AITest, public ::testing::WithParamInterface<AfterARest> {};

TEST_P(RestsBesideACage, NeverRestsTwiceInARowAtTheSamePoint) {
    const Vec3 rest(-6.0f, 0.0f, -4.0f);
    // The rest point is across the inner wall from the other two, so leaving it means going
    // through the door gap.
    SetHidePoints({rest, {8, 0, 6}, {8, 0, -8}});
    Hider& hider = MakeHider(rest);
    NavAgent& agent = hider.sceneObject().AddComponent<NavAgent>();
    HiderAIController& ai = hider.sceneObject().AddComponent<HiderAIController>();
    ai.Setup(hider, agent);
    Step();
    hider.StartGame();
    // Index and destination are set together after the start, so the controller's current point
    // matches where the agent is sent.
    ai.hidePositionIndex = 0;
    ASSERT_TRUE(agent.SetDestination(rest));
    // StepUntil returns at least its limit when time runs out, so a smaller result means the state
    // was reached.
    ASSERT_LT(StepUntil([&] { return hider.state == State::Idle; }, 2.0), 2.0);
    ASSERT_LT(FromPoint(hider.transform().position(), 0), 0.5f);
    if (GetParam().shutIn) {
        for (int i = 0; i < 12; ++i) {
            const float a = 2.0f * math::kPi * float(i) / 12.0f;
            // Twelve centres on a 1.75 ring lie about 0.91 apart, less than twice 0.55, so the
            // carved circles overlap and leave no gap.
            world().GetSystem<NavSystem>().AddCarve(rest + Vec3(std::sin(a), 0.0f, std::cos(a)) * 1.75f,
                                                    0.55f);
        }
    }
    ASSERT_LT(StepUntil([&] { return hider.state == State::Move; }, 6.0), 6.0);

    // Shut in, it keeps trying other points rather than rest where it rested again.
    const double rested = StepUntil([&] { return hider.state == State::Idle; }, 12.0);
    if (GetParam().shutIn) {
        EXPECT_GE(rested, 12.0) << "rested again at (" << hider.transform().position().x << ", "
                                << hider.transform().position().z << ")";
    } else {
        EXPECT_LT(rested, 12.0);
        EXPECT_GT(FromPoint(hider.transform().position(), 0), 3.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cages, RestsBesideACage,
                         ::testing::Values(AfterARest{"ShutInByCages", true}, AfterARest{"FreeToGo", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace peekaboo::testing
