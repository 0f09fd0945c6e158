/*
 * Checks how agents walk on a navigation mesh baked from a demo arena. SetUp builds the arena,
 * bakes it and registers the mesh, and only then do tests create agents, which join the mesh as
 * their component is added. A destination is planned in a later Step, so a path is pending until
 * then; after that, each Step moves the agent's transform. Tests judge arrival by remaining
 * distance and speed, and remove the mesh or the agents to see that the crowd follows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "support/DemoArena.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class NavAgentTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        arenaRoot = &arena.Build(*scene);
        // The bake reads the objects under arenaRoot, so the arena has to be built first.
        data = DemoArena::BakeNavMesh(*arenaRoot);
        ASSERT_TRUE(data);
        instance = nav().AddNavMeshData(data);
    }

    NavSystem& nav() { return world().GetSystem<NavSystem>(); }

    NavAgent& Agent(const Vec3& position, const std::string& name = "Agent") {
        SceneObject& o = Create(name);
        // Placed before the component is added, because the agent looks for the mesh where its
        // object stands at that moment.
        o.transform().SetPosition(position);
        return o.AddComponent<NavAgent>();
    }

    // Steps until the agent reports what the game's drivers take for arrival, or the time is up.
    bool WalkUntilArrived(NavAgent& agent, float seconds) {
        for (int i = 0; i < int(seconds / 0.02f); ++i) {
            Step();
            Vec3 v = agent.velocity();
            // A pending path has no real distance yet, so that is ruled out first. The last part
            // accepts an agent that still holds a path once its speed is at most 0.1, as 0.1
            // squared is 0.01.
            if (!agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance &&
                (!agent.hasPath() || glm::dot(v, v) <= 0.01f)) {
                return true;
            }
        }
        return false;
    }

    DemoArena arena;
    SceneObject* arenaRoot = nullptr;
    // Kept after the instance is removed, so that a test can register the same mesh again.
    std::shared_ptr<NavMeshData> data;
    NavMeshDataInstance instance;
};

TEST_F(NavAgentTest, DefaultsAndJoiningTheMesh) {
    NavAgent& agent = Agent({-8, 0, -10});
    EXPECT_FLOAT_EQ(agent.speed, 3.5f);
    EXPECT_FLOAT_EQ(agent.acceleration, 8.0f);
    EXPECT_FLOAT_EQ(agent.angularSpeed, 120.0f);
    EXPECT_FLOAT_EQ(agent.stoppingDistance, 0.0f);
    EXPECT_FLOAT_EQ(agent.radius, 0.5f);
    EXPECT_FLOAT_EQ(agent.height, 2.0f);
    EXPECT_TRUE(agent.updateRotation);
    EXPECT_FALSE(agent.isStopped);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_EQ(nav().agentCount(), 1);

    LogCapture log;
    // Far outside the arena: the agent exists but joins no mesh, which gives a warning, and asking
    // it to walk gives an error.
    NavAgent& outside = Agent({40, 0, 0}, "Outside");
    EXPECT_FALSE(outside.isOnNavMesh());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Outside\""));
    EXPECT_FALSE(outside.SetDestination({0, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetDestination"));
}

TEST_F(NavAgentTest, WalksRoundTheInnerWallThroughTheDoorAndArrives) {
    struct Case {
        float stoppingDistance;
    };
    // Once right up to the target and once halting 2 units short of it.
    for (Case c : {Case{0.0f}, Case{2.0f}}) {
        SCOPED_TRACE(c.stoppingDistance);
        NavAgent& agent = Agent({-8, 0, -10});
        agent.stoppingDistance = c.stoppingDistance;
        const Vec3 target(8, 0, -10);
        ASSERT_TRUE(agent.SetDestination(target));
        EXPECT_TRUE(agent.pathPending());
        // Until the path is planned in the next Step, the distance is a marker value and not a
        // length.
        EXPECT_EQ(agent.remainingDistance(), NavAgent::kUnknownDistance);
        Step();
        EXPECT_FALSE(agent.pathPending());
        EXPECT_TRUE(agent.hasPath());
        // Round the wall: up to the door at z = 10 and back down, far longer than the 16 straight.
        EXPECT_GT(agent.remainingDistance(), 30.0f);

        bool crossedAtTheDoor = true;
        bool arrived = false;
        // At most 1000 steps, or 20 s; at the default speed of 3.5 that is up to 70 units, enough
        // for the detour.
        for (int i = 0; i < 1000 && !arrived; ++i) {
            Vec3 before = agent.transform().position();
            Step();
            Vec3 after = agent.transform().position();
            // A change of sign in x means the agent passed the inner wall's line in this step, and
            // it may do so only within half a door width of the door's middle.
            if ((before.x < 0.0f) != (after.x < 0.0f) &&
                std::abs(after.z - arena.doorZ) > arena.doorWidth * 0.5f) {
                crossedAtTheDoor = false;
            }
            // One frame at speed 3.5 covers 0.07 units at most, so a jump to the target would fail
            // here.
            ASSERT_LE(glm::length(after - before), agent.speed * 0.02f + 1e-3f);
            Vec3 v = agent.velocity();
            arrived = !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance &&
                      (!agent.hasPath() || glm::dot(v, v) <= 0.01f);
        }
        ASSERT_TRUE(arrived);
        EXPECT_TRUE(crossedAtTheDoor);
        Vec3 p = agent.transform().position();
        EXPECT_GT(p.x, 0.0f);
        EXPECT_NEAR(p.y, 0.0f, 0.01f);
        EXPECT_LE(glm::length(p - target), c.stoppingDistance + 0.06f);
        EXPECT_NEAR(glm::length(agent.velocity()), 0.0f, 1e-3f);
        // It stays there.
        Step(10);
        EXPECT_LE(glm::length(agent.transform().position() - p), 1e-3f);
        // Removed before the next case, so that the old agent does not stand in the crowd near the
        // new one's target.
        SceneObject::Destroy(agent.sceneObject());
        Step();
    }
}

TEST_F(NavAgentTest, AnUnreachableDestinationEndsAtTheNearestReachablePoint) {
    // A closed pen in the east half: its floor is mesh, but nothing leads in.
    auto pen = [&](const char* name, const Vec3& centre, const Vec3& size) {
        SceneObject& o = scene->CreateObject(name, arenaRoot);
        o.layer = Layers::kWall;
        o.transform().SetPosition(centre);
        o.AddComponent<BoxCollider>().size = size;
    };
    // The walls overlap at the corners and leave no gap: the west one spans x 5.75 to 6.25 and z
    // -9.25 to -2.75, and the south one starts at x 5.75 as well.
    pen("PenWest", {6, 1.25f, -6}, {0.5f, 2.5f, 6.5f});
    pen("PenEast", {12, 1.25f, -6}, {0.5f, 2.5f, 6.5f});
    pen("PenSouth", {9, 1.25f, -9}, {6.5f, 2.5f, 0.5f});
    pen("PenNorth", {9, 1.25f, -3}, {6.5f, 2.5f, 0.5f});
    // The mesh from SetUp knows nothing of the pen, so it is taken out and the arena is baked
    // again with the new walls.
    instance.Remove();
    auto penned = DemoArena::BakeNavMesh(*arenaRoot);
    ASSERT_TRUE(penned);
    instance = nav().AddNavMeshData(penned);

    struct Case {
        const char* what;
        Vec3 target;
        Vec3 start;
    };
    const Case cases[] = {
        {"inside the pen", {9, 0, -6}, {3, 0, -6}},
        {"off the mesh beyond the outer wall", {9, 0, -25}, {9, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavAgent& agent = Agent(c.start);
        // An unreachable target is still accepted; the agent is sent to the closest point it can
        // get to.
        ASSERT_TRUE(agent.SetDestination(c.target));
        ASSERT_TRUE(WalkUntilArrived(agent, 20.0f));
        Vec3 p = agent.transform().position();
        // Only the second case has a target this far south (-25), so this tells the two apart.
        if (c.target.z < -15) {
            // An agent radius off the south wall, straight down from where it started.
            EXPECT_NEAR(p.x, 9.0f, 0.1f);
            EXPECT_NEAR(p.z, -14.5f, 0.2f);
        } else {
            // Outside the pen, an agent radius off the middle of its west wall (face at 5.75).
            EXPECT_NEAR(p.x, 5.25f, 0.2f);
            EXPECT_NEAR(p.z, -6.0f, 0.2f);
        }
        // The agent reports the point it could reach as its destination, not the one it was asked
        // for.
        EXPECT_NEAR(agent.destination().x, p.x, 0.06f);
        EXPECT_NEAR(agent.destination().z, p.z, 0.06f);
        SceneObject::Destroy(agent.sceneObject());
        Step();
    }
}

TEST_F(NavAgentTest, StoppedOrZeroVelocityHaltsIt) {
    NavAgent& agent = Agent({-8, 0, -10});
    agent.SetDestination({-8, 0, 10});
    // One second of walking; from rest, reaching 3.5 at an acceleration of 8 takes about 0.44 s.
    Step(50);
    ASSERT_GT(glm::length(agent.velocity()), 3.0f);

    // Zero velocity: that frame it barely moves, then it picks up speed again.
    Vec3 before = agent.transform().position();
    agent.SetVelocity(Vec3(0.0f));
    Step();
    // Starting from zero, one frame gains 8 * 0.02 = 0.16 of speed and so covers about 0.0032
    // units.
    EXPECT_LE(glm::length(agent.transform().position() - before), agent.acceleration * 0.02f * 0.02f + 1e-4f);
    Step(30);
    EXPECT_GT(glm::length(agent.velocity()), 3.0f);

    // Stopped and zeroed, as the drivers halt an agent: it stands, path kept.
    agent.isStopped = true;
    agent.SetVelocity(Vec3(0.0f));
    before = agent.transform().position();
    Step(25);
    // Exact equality on purpose: a halted agent must not drift at all.
    EXPECT_EQ(agent.transform().position(), before);
    EXPECT_TRUE(agent.hasPath());
    // Resumed, it walks on to the end.
    agent.isStopped = false;
    ASSERT_TRUE(WalkUntilArrived(agent, 20.0f));
    EXPECT_NEAR(agent.transform().position().z, 10.0f, 0.06f);

    // Speed zero halts it too.
    agent.SetDestination({-8, 0, -10});
    // Gets the agent moving, so that the halt that follows has something to stop.
    Step(20);
    agent.speed = 0.0f;
    agent.SetVelocity(Vec3(0.0f));
    before = agent.transform().position();
    Step(25);
    EXPECT_EQ(agent.transform().position(), before);
}

TEST_F(NavAgentTest, TurnsTowardsItsVelocityAtItsAngularSpeed) {
    NavAgent& turning = Agent({-8, 0, -10}, "Turning");
    NavAgent& fixed = Agent({-8, 0, 0}, "Fixed");
    fixed.updateRotation = false;
    turning.SetDestination({-2, 0, -10});  // along +X: yaw 90
    fixed.SetDestination({-2, 0, 0});
    Step(2);
    float yaw = math::Yaw(turning.transform().rotation());
    EXPECT_GT(yaw, 0.5f);
    // Two frames at 120 degrees a second allow 4.8 degrees.
    EXPECT_LE(yaw, 2 * 120.0f * 0.02f + 1e-3f);
    // One more second allows 120 degrees, more than the rest of the quarter turn.
    Step(50);
    EXPECT_NEAR(math::Yaw(turning.transform().rotation()), 90.0f, 0.5f);
    // This agent had a destination along +X too, but with updateRotation off its yaw stays at
    // zero.
    EXPECT_NEAR(math::Yaw(fixed.transform().rotation()), 0.0f, 1e-3f);
}

TEST_F(NavAgentTest, WarpAndOutsideMovesPlaceTheAgent) {
    NavAgent& agent = Agent({-8, 0, -10});
    agent.SetDestination({-8, 0, 10});
    Step(10);
    // The height 0.4 is brought down to the mesh, and the old path is dropped.
    EXPECT_TRUE(agent.Warp({5, 0.4f, 5}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_NEAR(agent.transform().position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.01f);
    Step(5);
    EXPECT_NEAR(agent.transform().position().x, 5.0f, 1e-3f);
    EXPECT_FALSE(agent.Warp({40, 0, 0}));

    // Set by the game, the position holds and the path is planned from there.
    NavAgent& placed = Agent({-8, 0, -10}, "Placed");
    placed.SetDestination({-8, 0, -4});
    Step(5);
    placed.transform().SetPosition({-8, 0, 2});
    Step();
    // The target lies at -4, so z falls, by at most 0.07 in one frame. Had the agent's old place
    // won over the new one, z would be far below 1.8.
    EXPECT_LT(placed.transform().position().z, 2.0f);
    EXPECT_GT(placed.transform().position().z, 1.8f);
    ASSERT_TRUE(WalkUntilArrived(placed, 10.0f));
    EXPECT_NEAR(placed.transform().position().z, -4.0f, 0.06f);
}

TEST_F(NavAgentTest, RemovedDataAndDestroyedAgentsLeaveNoCrowdEntry) {
    NavAgent& a = Agent({-8, 0, -10}, "A");
    NavAgent& b = Agent({-6, 0, -10}, "B");
    a.SetDestination({8, 0, 0});
    Step(5);
    EXPECT_EQ(nav().agentCount(), 2);
    SceneObject::Destroy(b.sceneObject());
    Step();
    EXPECT_EQ(nav().agentCount(), 1);

    instance.Remove();
    // Removing the mesh takes the agents off it at once, without waiting for a Step.
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_EQ(nav().agentCount(), 0);
    Vec3 p = a.transform().position();
    Step(10);  // nothing to walk on: it stays put, and nothing crashes
    EXPECT_EQ(a.transform().position(), p);
    EXPECT_FALSE(a.hasPath());

    // New data under it: it joins again.
    instance = nav().AddNavMeshData(data);
    // The agent finds the new mesh during a frame. Its earlier path is gone, so it needs a new
    // destination.
    Step();
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(a.SetDestination({-8, 0, 0}));
    ASSERT_TRUE(WalkUntilArrived(a, 20.0f));

    // Disabling leaves the crowd, enabling joins it again.
    a.SetEnabled(false);
    // Disabling and enabling act at once, with no Step between.
    EXPECT_EQ(nav().agentCount(), 0);
    a.SetEnabled(true);
    EXPECT_EQ(nav().agentCount(), 1);
}

}  // namespace
}  // namespace peekaboo
