#include <gtest/gtest.h>

#include "game/autoplay/WalkerStallMeter.h"

namespace peekaboo::testing {
namespace {

constexpr float kDt = 0.02f;

// Frames of one character for `seconds`, moving by `step` each frame.
void Walk(WalkerStallMeter& meter, const void* who, bool walking, Vec3& at, const Vec3& step, float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += kDt) {
        at += step;
        meter.Observe(who, walking, at, kDt);
    }
}

TEST(WalkerStallMeter, CountsOnlyWalkingTimeBeyondThreeSecondsOnOneSpot) {
    WalkerStallMeter meter;
    int a = 0, b = 0;
    Vec3 pa(0.0f), pb(5.0f, 0.0f, 0.0f);
    // a walks for 2 s, then stands in its walking state for 5 s: the last 2 s are a stall.
    Walk(meter, &a, true, pa, Vec3(0.02f, 0.0f, 0.0f), 2.0f);
    Walk(meter, &a, true, pa, Vec3(0.0f), 5.0f);
    // b stands for 10 s but says it stands: not counted at all; a creep below 5 cm is standing.
    Walk(meter, &b, false, pb, Vec3(0.0f), 10.0f);
    Walk(meter, &b, true, pb, Vec3(0.0001f, 0.0f, 0.0f), 4.0f);
    EXPECT_NEAR(meter.walkingSeconds(), 11.0, 0.05);
    EXPECT_NEAR(meter.stalledSeconds(), 2.0 + 1.0, 0.05);
    EXPECT_NEAR(meter.stalledPercent(), 100.0 * 3.0 / 11.0, 0.5);

    // Moving on, or stopping and walking again, starts the patience afresh.
    Walk(meter, &a, true, pa, Vec3(1.0f, 0.0f, 0.0f), kDt);
    Walk(meter, &a, true, pa, Vec3(0.0f), 2.0f);
    Walk(meter, &b, false, pb, Vec3(0.0f), kDt);
    Walk(meter, &b, true, pb, Vec3(0.0f), 2.0f);
    EXPECT_NEAR(meter.stalledSeconds(), 3.0, 0.05);
}

}  // namespace
}  // namespace peekaboo::testing
