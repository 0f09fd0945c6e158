#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace peekaboo {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, EndPointsAndMidValues) {
    const Ease all[] = {Ease::Linear,  Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                        Ease::InCubic, Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                        Ease::OutSine, Ease::InOutSine, Ease::OutBack};
    for (Ease e : all) {
        EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-6f) << EaseName(e);
        EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-6f) << EaseName(e);
        // Time outside the cycle is clamped, so a late step never overshoots the end.
        EXPECT_NEAR(EaseValue(e, 1.5f), 1.0f, 1e-6f) << EaseName(e);
        EXPECT_NEAR(EaseValue(e, -0.5f), 0.0f, 1e-6f) << EaseName(e);
    }
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::Linear, 0.2f, 0.2f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(AnimationCurveTest, HermiteValuesAtKeysAndBetween) {
    struct Case {
        AnimationCurve curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        // Flat ends: the smoothstep shape.
        {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.0f, 0.0f},
        {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {AnimationCurve::EaseInOut(0, 0, 1, 1), 1.0f, 1.0f},
        {AnimationCurve::Linear(0, 2, 4, 6), 1.0f, 3.0f},
        // A steep negative start tangent swings below zero before rising.
        {AnimationCurve{{0, 0, 0, -4}, {1, 1, 0, 0}}, 0.25f, -0.40625f},
        // Tangents are per unit of time: a two-second segment doubles their pull.
        {AnimationCurve{{0, 0, 0, 1}, {2, 2, 0, 0}}, 1.0f, 1.25f},
        // Three keys: the middle one is hit exactly, the second segment is its own spline.
        {AnimationCurve{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}, 1.0f, 1.0f},
        {AnimationCurve{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}, 1.5f, 0.5f},
        // Outside the keys the end values hold.
        {AnimationCurve{{0.5f, 3, 9, 9}, {1, 4, 9, 9}}, 0.0f, 3.0f},
        {AnimationCurve{{0.5f, 3, 9, 9}, {1, 4, 9, 9}}, 7.0f, 4.0f},
        {AnimationCurve{}, 0.5f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << "at " << c.time;
}

TEST(AnimationCurveTest, KeysStaySortedAndATimeHoldsOneKey) {
    AnimationCurve curve;
    curve.AddKey(1.0f, 10.0f);
    curve.AddKey(0.0f, 0.0f);
    curve.AddKey(0.5f, 7.0f);
    curve.AddKey(0.5f, 5.0f);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[1].value, 5.0f);
    EXPECT_EQ(curve.keys()[2].time, 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
}

}  // namespace
}  // namespace peekaboo
