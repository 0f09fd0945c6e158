#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavSystem.h"
#include "support/DemoArena.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class NavMeshBuilderTest : public testing::EngineTest {
  protected:
    NavSystem& nav() { return world().GetSystem<NavSystem>(); }
};

TEST_F(NavMeshBuilderTest, FloorIsWalkableWhenWoundClockwiseSeenFromAbove) {
    struct Case {
        const char* what;
        bool clockwise;
        bool walkable;
    };
    for (const Case& c : {Case{"clockwise", true, true}, Case{"counter-clockwise", false, false}}) {
        SCOPED_TRACE(c.what);
        NavMeshBuilder builder;
        // Seen from above (X right, Z up the page): (-5,-5) -> (-5,5) -> (5,5) is clockwise.
        Vec3 a(-5, 0, -5), b(-5, 0, 5), d(5, 0, 5), e(5, 0, -5);
        if (c.clockwise) {
            builder.AddTriangle(a, b, d);
            builder.AddTriangle(a, d, e);
        } else {
            builder.AddTriangle(a, d, b);
            builder.AddTriangle(a, e, d);
        }
        LogCapture log;
        auto data = builder.Build();
        EXPECT_EQ(data != nullptr, c.walkable);
        EXPECT_EQ(log.Contains(LogLevel::Error, "clockwise"), !c.walkable);
    }
}

TEST_F(NavMeshBuilderTest, ArenaFloorIsWalkableAndWallsCutIt) {
    DemoArena arena;
    SceneObject& root = arena.Build(*scene);
    auto data = DemoArena::BakeNavMesh(root);
    ASSERT_TRUE(data);
    EXPECT_GT(data->polygonCount(), 0);
    ASSERT_TRUE(nav().AddNavMeshData(data).valid());

    NavMeshHit hit;
    // Open floor: the agents stand on the floor itself.
    ASSERT_TRUE(NavMesh::SamplePosition({5, 0.3f, 5}, hit, 1.0f));
    EXPECT_NEAR(hit.position.x, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.05f);
    // Inside the inner wall: the nearest walkable point is an agent radius clear of its face.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, -5}, hit, 2.0f));
    EXPECT_GE(std::abs(hit.position.x), arena.wallThickness * 0.5f + 0.45f);
    // Wall tops are too narrow to stand on.
    EXPECT_FALSE(NavMesh::SamplePosition({0, arena.wallHeight, -5}, hit, 0.3f));
    // Outside the outer walls there is nothing near.
    EXPECT_FALSE(NavMesh::SamplePosition({20, 0, 0}, hit, 2.0f));

    // The path from one half to the other goes through the door gap.
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, -10}, {8, 0, -10}, path));
    EXPECT_TRUE(path.complete);
    ASSERT_GE(path.corners.size(), 3u);
    bool throughDoor = false;
    for (const Vec3& corner : path.corners) {
        if (std::abs(corner.z - arena.doorZ) < arena.doorWidth * 0.5f) throughDoor = true;
    }
    EXPECT_TRUE(throughDoor);
    EXPECT_NEAR(path.corners.back().x, 8.0f, 1e-3f);
}

TEST_F(NavMeshBuilderTest, NothingToBuildIsAnError) {
    LogCapture log;
    EXPECT_EQ(NavMeshBuilder().Build(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NavMeshBuilder"));
}

TEST_F(NavMeshBuilderTest, DataInstancesComeAndGo) {
    DemoArena arena;
    auto data = DemoArena::BakeNavMesh(arena.Build(*scene));
    ASSERT_TRUE(data);
    NavMeshDataInstance first = nav().AddNavMeshData(data);
    NavMeshDataInstance second = nav().AddNavMeshData(data);  // the same data, added again
    ASSERT_TRUE(first.valid());
    ASSERT_TRUE(second.valid());
    EXPECT_EQ(nav().dataCount(), 2);
    NavMeshDataInstance copy = first;
    copy.Remove();
    EXPECT_FALSE(copy.valid());
    EXPECT_FALSE(first.valid());
    EXPECT_TRUE(second.valid());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, hit, 1.0f));
    second.Remove();
    second.Remove();  // twice is harmless
    EXPECT_EQ(nav().dataCount(), 0);
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 1.0f));

    LogCapture log;
    EXPECT_FALSE(nav().AddNavMeshData(nullptr).valid());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NavSystem"));
    EXPECT_FALSE(NavMeshDataInstance().valid());
}

}  // namespace
}  // namespace peekaboo
