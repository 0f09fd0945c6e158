/*
 * Checks the list of hiding points a manager builds from its child objects, the shared pointer to
 * the current manager, and the random draw that leaves out one index. Build makes a manager with
 * given points, and the tests call it directly without running frames. A draw returns the position
 * and writes the chosen index through its first argument.
 */
#include "game/characters/HidePositionManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class HidePositionManagerTest : public testing::EngineTest {
  protected:
    void TearDown() override {
        // The pointer is static and would otherwise carry over into the next test, after the scene
        // it refers to is gone.
        HidePositionManager::current.Reset();
        EngineTest::TearDown();
    }

    // Built inactive, points added, then woken: the way a level template builds one.
    HidePositionManager& Build(std::initializer_list<Vec3> points, Vec3 at = Vec3(0.0f)) {
        SceneObject& root = Create("HidePositions");
        root.SetActive(false);
        root.transform().SetPosition(at);
        auto& manager = root.AddComponent<HidePositionManager>();
        for (const Vec3& p : points) {
            SceneObject& child = scene->CreateObject("Point", &root);
            child.transform().SetLocalPosition(p);
        }
        // All points must be in place before this line, since the tests read positions straight
        // after Build.
        root.SetActive(true);
        return manager;
    }
};

TEST_F(HidePositionManagerTest, TakesChildPositionsRelativeToItsObjectInChildOrder) {
    // With the object at (100, 0, 100) the first point is at (101, 0, 102) in the world, yet (1,
    // 0, 2) is what is stored.
    auto& m = Build({{1, 0, 2}, {-3, 0, 4}, {5, 0, -6}}, {100, 0, 100});
    ASSERT_EQ(m.positions.size(), 3u);
    EXPECT_EQ(m.positions[0], Vec3(1, 0, 2));
    EXPECT_EQ(m.positions[1], Vec3(-3, 0, 4));
    EXPECT_EQ(m.positions[2], Vec3(5, 0, -6));
}

TEST_F(HidePositionManagerTest, TheManagerWokenLastIsCurrent) {
    auto& first = Build({{1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(HidePositionManager::current.Get(), &first);
    auto& second = Build({{3, 0, 0}, {4, 0, 0}});
    EXPECT_EQ(HidePositionManager::current.Get(), &second);
    // Destroying the current manager leaves the pointer empty; it does not fall back to the first,
    // which is still alive.
    SceneObject::Destroy(second.sceneObject());
    EXPECT_FALSE(HidePositionManager::current);
}

TEST_F(HidePositionManagerTest, TwoPointsWithOneExcludedAlwaysGiveTheOther) {
    auto& m = Build({{1, 0, 0}, {2, 0, 0}});
    for (int i = 0; i < 50; ++i) {
        // No draw can yield -7, so the checks below pass only if the index is written.
        int index = -7;
        EXPECT_EQ(m.GetRandomPoint(index, 0), Vec3(2, 0, 0));
        EXPECT_EQ(index, 1);
        EXPECT_EQ(m.GetRandomPoint(index, 1), Vec3(1, 0, 0));
        EXPECT_EQ(index, 0);
    }
}

TEST_F(HidePositionManagerTest, DrawsEveryPointButTheExcludedOne) {
    auto& m = Build({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // An exclude of -1 leaves nothing out. With even draws, 200 of them miss one of four points
    // with a chance of about 0.75^200, practically zero.
    for (int exclude : {-1, 2}) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            int index = -1;
            const Vec3 p = m.GetRandomPoint(index, exclude);
            EXPECT_NE(index, exclude);
            EXPECT_EQ(p, m.positions[static_cast<size_t>(index)]);
            seen.insert(index);
        }
        EXPECT_EQ(seen.size(), exclude < 0 ? 4u : 3u) << exclude;
    }
}

TEST_F(HidePositionManagerTest, TooFewPointsAreReportedInsteadOfHanging) {
    LogCapture log;
    auto& one = Build({{7, 0, 0}});
    int index = 5;
    // The only point is returned even though it is the excluded one. With no points at all, the
    // manager's own position comes back with index -1.
    EXPECT_EQ(one.GetRandomPoint(index, 0), Vec3(7, 0, 0));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "single hiding point"));
    auto& none = Build({}, {1, 0, 1});
    EXPECT_EQ(none.GetRandomPoint(index, -1), Vec3(1, 0, 1));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no hiding points"));
}

}  // namespace
}  // namespace peekaboo
