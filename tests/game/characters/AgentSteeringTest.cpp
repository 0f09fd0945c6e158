#include "game/characters/AgentSteering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/EngineFixture.h"

namespace peekaboo::testing {
namespace {

// The velocities an agent reports frame after frame, and the most the heading may turn in one.
struct Turning {
    const char* name;
    std::vector<Vec3> velocities;
    float largestTurn;
};

class FacingTheWayItMoves : public EngineTest, public ::testing::WithParamInterface<Turning> {};

TEST_P(FacingTheWayItMoves, TurnsNoMoreThanTheRateAllows) {
    const Turning& c = GetParam();
    Transform& body = Create("Walker").transform();
    body.SetRotation(math::YawRotation(0.0f));
    float largest = 0.0f;
    for (const Vec3& v : c.velocities) {
        const float before = math::Yaw(body.rotation());
        steering::FaceVelocity(body, v, 0.02f);
        largest = std::max(largest, std::fabs(math::DeltaAngle(before, math::Yaw(body.rotation()))));
    }
    EXPECT_LE(largest, c.largestTurn + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Velocities, FacingTheWayItMoves,
    ::testing::Values(
        // Turning round at a 50th of a second: half the way each frame.
        Turning{"TurningRound", {{0, 0, -3.5f}, {0, 0, -3.5f}, {0, 0, -3.5f}}, 90.0f},
        Turning{"QuarterTurn", {{3.5f, 0, 0}, {3.5f, 0, 0}}, 45.0f},
        // Held against bars: the crowd's nudges flip sign every frame; the heading stays.
        Turning{"NudgedAgainstBars",
                {{0.02f, 0, -0.01f}, {-0.03f, 0, 0.01f}, {0.01f, 0, 0.03f}, {-0.02f, 0, -0.02f}},
                0.0f},
        Turning{"Standing", {{0, 0, 0}, {0, 0, 0}}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace peekaboo::testing
