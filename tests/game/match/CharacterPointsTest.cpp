#include "game/match/CharacterPoints.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class CharacterPointsTest : public testing::EngineTest {};

struct RingCase {
    int idx;
    Vec3 offset;  // from the centre, with the default radius
};

TEST_F(CharacterPointsTest, RingPointsLieSixtyDegreesApart) {
    SceneObject& ring = Create("Ring");
    ring.transform().SetPosition({2.0f, 0.5f, -3.0f});
    auto& points = ring.AddComponent<CharacterPoints>();
    const RingCase cases[] = {
        {-1, {0, 0, 0}},
        {0, {1.6f, 0, 0}},
        {1, {0.8f, 0, 1.3856f}},
        {2, {-0.8f, 0, 1.3856f}},
        {3, {-1.6f, 0, 0}},
        {5, {0.8f, 0, -1.3856f}},
        // Any index is accepted: past the ring it repeats, below it runs backwards.
        {6, {1.6f, 0, 0}},
        {9, {-1.6f, 0, 0}},
        {-2, {-0.8f, 0, -1.3856f}},
    };
    for (const RingCase& c : cases) {
        const Vec3 p = points.GetPosition(c.idx) - ring.transform().position();
        EXPECT_NEAR(p.x, c.offset.x, 1e-3f) << c.idx;
        EXPECT_NEAR(p.y, c.offset.y, 1e-6f) << c.idx;
        EXPECT_NEAR(p.z, c.offset.z, 1e-3f) << c.idx;
    }
}

TEST_F(CharacterPointsTest, CentreIgnoresTheRadiusAndPointsFollowIt) {
    SceneObject& ring = Create("Ring");
    ring.transform().SetPosition({1, 0, 1});
    auto& points = ring.AddComponent<CharacterPoints>();
    points.radius = 4.0f;
    EXPECT_EQ(points.GetPosition(-1), Vec3(1, 0, 1));
    EXPECT_NEAR(points.GetPosition(3).x, -3.0f, 1e-5f);
    // The ring is read from the object's world position, so a parent moves it.
    SceneObject& level = Create("Level");
    level.transform().SetPosition({10, 0, 0});
    ring.transform().SetParent(&level.transform(), false);
    EXPECT_EQ(points.GetPosition(-1), Vec3(11, 0, 1));
}

}  // namespace
}  // namespace peekaboo
