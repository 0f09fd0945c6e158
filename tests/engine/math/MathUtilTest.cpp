/*
 * Checks the angle and smoothing helpers against tables of worked cases, and with them the
 * conventions that other code relies on: degrees, +Z forward, yaw towards +X, positive pitch down.
 * Rotations are compared mostly by where they send the forward and right axes, since a quaternion
 * and its negative stand for the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtil.h"

namespace peekaboo {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct EulerCase {
    Vec3 angles;    // pitch, yaw, roll in degrees
    Vec3 expected;  // what EulerAngles reads back, each in [0, 360)
};

TEST(MathUtilTest, EulerAnglesReadBackWhatEulerBuilt) {
    // Negative and oversized angles come back wrapped into one turn: -30 as 330, 450 as 90, -60 as
    // 300.
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     {{10, 20, 30}, {10, 20, 30}}, {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}}, {{0, 450, 0}, {0, 90, 0}},    {{45, 135, -60}, {45, 135, 300}},
        {{89, 10, 0}, {89, 10, 0}},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "angles " << c.angles.x << ", " << c.angles.y << ", " << c.angles.z);
        ExpectNear(math::EulerAngles(math::Euler(c.angles)), c.expected, 2e-3f);
    }
}

TEST(MathUtilTest, LookingStraightDownFoldsTheRollIntoTheYawAndKeepsTheRotation) {
    // At a pitch of 90, yaw and roll turn about the same vertical line, so 20 and 10 cannot be
    // told apart afterwards. The roll reads as zero, and the test compares the rebuilt rotation
    // instead of the yaw.
    const Quat q = math::Euler(90, 20, 10);
    const Vec3 e = math::EulerAngles(q);
    EXPECT_NEAR(e.x, 90.0f, 1e-2f);
    EXPECT_NEAR(e.z, 0.0f, 1e-2f);
    const Quat back = math::Euler(e);
    ExpectNear(back * math::kForward, q * math::kForward, 1e-3f);
    // Two matching axes settle the whole rotation; the third follows from them.
    ExpectNear(back * math::kRight, q * math::kRight, 1e-3f);
}

TEST(MathUtilTest, YawTurnsForwardTowardsRightAndPitchLooksDown) {
    ExpectNear(math::Euler(0, 90, 0) * math::kForward, {1, 0, 0});
    ExpectNear(math::Euler(0, -90, 0) * math::kForward, {-1, 0, 0});
    ExpectNear(math::Euler(90, 0, 0) * math::kForward, {0, -1, 0});
    ExpectNear(math::Euler(0, 0, 90) * math::kRight, {0, 1, 0});
}

TEST(MathUtilTest, LookRotationPutsForwardOnTheDirectionAndRightOnUpCrossForward) {
    // Not all are of unit length, and none is parallel to up, where the cross product would be
    // zero. For (-3, 0, 4), forward is (-0.6, 0, 0.8) and right is (0.8, 0, 0.6).
    const Vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-3, 0, 4}, {1, -1, 1}, {0.2f, 0.5f, -2}};
    for (const Vec3& d : directions) {
        SCOPED_TRACE(::testing::Message() << "forward " << d.x << ", " << d.y << ", " << d.z);
        const Quat q = math::LookRotation(d);
        const Vec3 forward = math::Normalized(d);
        ExpectNear(q * math::kForward, forward);
        ExpectNear(q * math::kRight, math::Normalized(glm::cross(math::kUp, forward)));
    }
}

TEST(MathUtilTest, DeltaAngleIsTheShortestSignedTurn) {
    const struct {
        float current, target, expected;
    } cases[] = {
        {0, 90, 90},   {0, 270, -90},  {350, 10, 20}, {10, 350, -20},
        {0, 180, 180}, {0, -180, 180}, {720, 0, 0},   {-45, 45, 90},
    };
    // From 350 to 10 the plain difference is -340, and a full turn added gives 20. An exact half
    // turn reads as +180 from either side.
    for (const auto& c : cases)
        EXPECT_NEAR(math::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
}

TEST(MathUtilTest, SignedAngleIsPositiveForAYawTurn) {
    const struct {
        Vec3 from, to;
        float expected;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 0}, 90}, {{1, 0, 0}, {0, 0, 1}, -90}, {{0, 0, 1}, {0, 0, -1}, 180},
        {{0, 0, 1}, {0, 0, 1}, 0},  {{0, 0, 1}, {1, 0, 1}, 45},  {{0, 0, 1}, {-1, 0, 1}, -45},
    };
    // Opposite directions have a zero cross product and so no natural sign; the expected answer is
    // +180.
    for (const auto& c : cases)
        EXPECT_NEAR(math::SignedAngle(c.from, c.to, math::kUp), c.expected, 1e-3f);
}

TEST(MathUtilTest, SmoothDampArrivesWithoutOvershootingAndHonoursTheSpeedLimit) {
    const struct {
        float start, target, smoothTime, maxSpeed;
    } cases[] = {
        {0, 10, 0.3f, 1e9f},
        {5, -5, 0.1f, 1e9f},
        {0, 100, 1.0f, 20.0f},
        {3, 3, 0.5f, 1e9f},
    };
    const float dt = 0.02f;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.target);
        float value = c.start;
        // SmoothDamp keeps its state here between calls, so each case must start it at zero.
        float velocity = 0.0f;
        // Multiplying by the direction lets the same checks serve rising and falling cases: from 5
        // towards -5, a step of -1 counts as +1.
        const float direction = c.target >= c.start ? 1.0f : -1.0f;
        // 1000 frames are 20 s. The case limited to 20 a second needs at least 5 s to cover its
        // 100 units.
        for (int frame = 0; frame < 1000; ++frame) {
            const float next = math::SmoothDamp(value, c.target, velocity, c.smoothTime, dt, c.maxSpeed);
            EXPECT_GE((next - value) * direction, -1e-5f) << "turned back at frame " << frame;
            EXPECT_LE((next - c.target) * direction, 1e-4f) << "overshot at frame " << frame;
            // For the limited case this allows about 20 * 0.02 = 0.4 a frame, with a little room
            // for rounding.
            EXPECT_LE(std::abs(next - value), c.maxSpeed * dt * 1.01f + 1e-5f)
                << "too fast at frame " << frame;
            value = next;
        }
        EXPECT_NEAR(value, c.target, 1e-2f);
    }
}

}  // namespace
}  // namespace peekaboo
