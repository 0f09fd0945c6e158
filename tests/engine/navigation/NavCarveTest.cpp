/*
 * Checks that round holes cut into the navigation mesh keep paths and walkers out, and that
 * removing them restores the ground. The fixture bakes a mesh from a demo arena and registers it
 * with the NavSystem. Some tests query paths directly, before, during and after a carve; others
 * send agents walking and record their closest approach over many frames. Distances are measured
 * over the ground, ignoring height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSystem.h"
#include "support/DemoArena.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// A cage's bars and the disc cut out around them for walkers 0.1 wide.
constexpr float kBars = 0.55f;
// The bars' 0.55 plus the 0.1 radius that Agent() sets: a walker whose centre is on the hole's
// edge just touches the bars. Change one of the three and the others must follow.
constexpr float kCarve = 0.65f;
// A walker sent into the cage must end up within this of its centre (touching the bars).
constexpr float kReach = 0.75f;

float FlatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// The nearest any point of the path comes to `p`, over the ground.
float Clearance(const std::vector<Vec3>& corners, const Vec3& p) {
    // Stays infinite for a path with fewer than two corners, which has no segment to measure.
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        const Vec2 a(corners[i].x, corners[i].z), b(corners[i + 1].x, corners[i + 1].z), q(p.x, p.z);
        const Vec2 ab = b - a;
        // How far along the segment the nearest point lies, clamped to its ends. From (5, -10) to
        // (5, 0) with p at (5.4, -5), t is 50 / 100 = 0.5, the nearest point is (5, -5) and the
        // distance 0.4. Repeated corners have zero length and would divide by zero, so they use
        // their start.
        const float t =
            glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(a + ab * t - q));
    }
    return best;
}

class NavCarveTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        data = DemoArena::BakeNavMesh(arena.Build(*scene));
        // A fatal failure in SetUp keeps the test body from running, so no test works on a missing
        // mesh.
        ASSERT_TRUE(data);
        instance = nav().AddNavMeshData(data);
    }

    NavSystem& nav() { return world().GetSystem<NavSystem>(); }

    NavAgent& Agent(const Vec3& position) {
        SceneObject& o = Create("Agent");
        // Set before the component is added, because AddComponent runs Awake at once on an active
        // object.
        o.transform().SetPosition(position);
        NavAgent& agent = o.AddComponent<NavAgent>();
        agent.radius = 0.1f;
        return agent;
    }

    NavMeshPath Path(const Vec3& from, const Vec3& to) {
        NavMeshPath path;
        EXPECT_TRUE(nav().CalculatePath(from, to, path));
        return path;
    }

    DemoArena arena;
    std::shared_ptr<NavMeshData> data;
    NavMeshDataInstance instance;
};

// Cages standing on, beside and across the straight way from (5, -10) to (5, 0) on open floor,
// and one at the inner wall's corner by the door.
struct CageOnTheWay {
    const char* name;
    Vec3 cage;
    Vec3 from;
    Vec3 to;
};

class NavCarvePaths : public NavCarveTest, public ::testing::WithParamInterface<CageOnTheWay> {};

TEST_P(NavCarvePaths, NoPathCrossesACageAndFreeingGivesTheGroundBack) {
    const CageOnTheWay& c = GetParam();
    const NavMeshPath open = Path(c.from, c.to);
    // Without this the test could pass with a carve that does nothing.
    ASSERT_LT(Clearance(open.corners, c.cage), kBars) << "the way must run through the cage to start with";

    const std::uint32_t carve = nav().AddCarve(c.cage, kCarve);
    ASSERT_NE(carve, 0u);
    const NavMeshPath round = Path(c.from, c.to);
    EXPECT_TRUE(round.complete);
    EXPECT_GE(Clearance(round.corners, c.cage), kBars);
    // Every other query sees the hole too.
    NavMeshHit hit;
    // The cage's centre is no longer ground, so the nearest point within 2 units has to be on the
    // rim, between 0.55 and 0.75 away.
    ASSERT_TRUE(nav().SamplePosition(c.cage, hit, 2.0f));
    EXPECT_GE(FlatDistance(hit.position, c.cage), kBars);
    EXPECT_LT(FlatDistance(hit.position, c.cage), kReach);

    nav().RemoveCarve(carve);
    EXPECT_EQ(nav().carveCount(), 0);
    const NavMeshPath again = Path(c.from, c.to);
    // Compares the corners exactly, so removing the carve must bring back the same path and not
    // just a similar one.
    EXPECT_EQ(again.corners, open.corners);
}

INSTANTIATE_TEST_SUITE_P(
    Cages, NavCarvePaths,
    ::testing::Values(CageOnTheWay{"OnTheWay", {5, 0, -5}, {5, 0, -10}, {5, 0, 0}},
                      CageOnTheWay{"HalfOnTheWay", {5.4f, 0, -5}, {5, 0, -10}, {5, 0, 0}},
                      CageOnTheWay{"AtTheDoorPost", {1.0f, 0, 8.6f}, {5, 0, 6}, {-5, 0, 12}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavCarveTest, AWalkerSentIntoACageStopsAtItsBars) {
    struct Case {
        const char* name;
        Vec3 offset;
    };
    const Vec3 cage(5, 0, -5);
    const std::uint32_t carve = nav().AddCarve(cage, kCarve);
    // The offsets are 0, about 0.36 and 0.5 from the centre, all inside the 0.65 hole, so none can
    // be reached as asked.
    for (const Case& c : {Case{"centre", {0, 0, 0}}, Case{"inside the bars", {0.3f, 0, 0.2f}},
                          Case{"far side", {0, 0, 0.5f}}}) {
        SCOPED_TRACE(c.name);
        NavAgent& walker = Agent({5, 0, -10});
        Step();
        // Succeeds although the target is in the hole; destination() then gives the point on the
        // rim that the walker will really head for.
        ASSERT_TRUE(walker.SetDestination(cage + c.offset));
        const float planned = FlatDistance(walker.destination(), cage);
        EXPECT_GE(planned, kBars);
        EXPECT_LT(planned, kReach);
        float nearest = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 250; ++i) {
            Step();
            // Sampled every frame, because a walker that cut through the cage and came out again
            // would look fine at the end.
            nearest = std::min(nearest, FlatDistance(walker.transform().position(), cage));
        }
        // It comes within reach of the one inside (it may swing past the end of its path there).
        EXPECT_LT(nearest, kReach);
        EXPECT_GE(nearest, kBars);
        // Removed, with a Step to carry it out, so that the next case's walker does not meet this
        // one at the same start.
        SceneObject::Destroy(walker.sceneObject());
        Step();
    }
    nav().RemoveCarve(carve);
}

TEST_F(NavCarveTest, AnObstacleStandsInItsCarveAndRejoinsWhereItStands) {
    NavAgent& caged = Agent({5, 0, -5});
    NavAgent& walker = Agent({5, 0, -10});
    Step();
    // Read after a Step, so it is where the agent really stands and not where it was asked to be.
    const Vec3 at = caged.transform().position();
    caged.SetObstacle(kBars, kCarve);
    EXPECT_EQ(nav().carveCount(), 1);
    ASSERT_TRUE(walker.SetDestination({5, 0, 0}));
    float nearest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 250; ++i) {
        Step();
        nearest = std::min(nearest, FlatDistance(walker.transform().position(), at));
        ASSERT_LT(FlatDistance(caged.transform().position(), at), 1e-4f) << "frame " << i;
    }
    // Stricter than the path checks: the walker's whole body must clear the bars, so its centre
    // stays at least 0.55 + 0.1 away, less a small tolerance.
    EXPECT_GE(nearest, kBars + walker.radius - 1e-3f);
    EXPECT_LT(FlatDistance(walker.transform().position(), {5, 0, 0}), 0.1f);

    caged.ClearObstacle();
    EXPECT_EQ(nav().carveCount(), 0);
    // No Step comes in between: the agent must be back on the mesh, on the spot where it stood, as
    // soon as the obstacle is cleared.
    EXPECT_TRUE(caged.isOnNavMesh());
    EXPECT_LT(FlatDistance(caged.transform().position(), at), 1e-3f);
    EXPECT_TRUE(caged.SetDestination({5, 0, -10}));

    // Gone with its object, a caged agent gives the ground back.
    caged.SetObstacle(kBars, kCarve);
    SceneObject::Destroy(caged.sceneObject());
    Step();
    EXPECT_EQ(nav().carveCount(), 0);
}

TEST_F(NavCarveTest, AWalkerStandingWhereACageComesStepsOutAndWalksOn) {
    NavAgent& walker = Agent({5, 0, -10});
    Step();
    ASSERT_TRUE(walker.SetDestination({5, 0, 0}));
    // Walks until just short of the middle of the way. The frame limit keeps a stuck walker from
    // looping forever.
    for (int i = 0; i < 500 && walker.transform().position().z < -5.1f; ++i)
        Step();
    // About 0.22 from the walker, well within the bars, so it is caught inside the new hole. A
    // single Step has to bring it out.
    const Vec3 cage = walker.transform().position() + Vec3(0.1f, 0, 0.2f);
    nav().AddCarve(cage, kCarve);
    Step();
    EXPECT_GE(FlatDistance(walker.transform().position(), cage), kBars);
    // No new SetDestination is given, so the walker must have kept its original target through
    // being pushed out.
    for (int i = 0; i < 300; ++i)
        Step();
    EXPECT_LT(FlatDistance(walker.transform().position(), {5, 0, 0}), 0.1f);
}

// A body moved by something other than the crowd (the player's character) standing on or by a
// walker's way: the walker passes it no closer than its radius plus the walker's own.
TEST_F(NavCarveTest, WalkersKeepClearOfABodyThatIsNoAgent) {
    // Each offset is below 0.5, the body's 0.4 plus the walker's 0.1, so walking straight on would
    // come too close in every case.
    for (const float side : {0.0f, 0.2f, 0.45f}) {
        SCOPED_TRACE(side);
        SceneObject& body = Create("Body");
        body.transform().SetPosition({5.0f + side, 0.0f, -5.0f});
        body.AddComponent<NavObstacle>().radius = 0.4f;
        NavAgent& walker = Agent({5, 0, -10});
        Step();
        ASSERT_TRUE(walker.SetDestination({5, 0, 0}));
        float nearest = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 250; ++i) {
            Step();
            nearest =
                std::min(nearest, FlatDistance(walker.transform().position(), body.transform().position()));
        }
        EXPECT_GE(nearest, 0.5f - 1e-3f);
        EXPECT_LT(FlatDistance(walker.transform().position(), {5, 0, 0}), 0.1f);
        SceneObject::Destroy(walker.sceneObject());
        SceneObject::Destroy(body);
        Step();
    }
}

}  // namespace
}  // namespace peekaboo
