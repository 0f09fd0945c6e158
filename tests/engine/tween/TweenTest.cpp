/*
 * Runs tweens frame by frame and checks the values they write, when their callbacks fire and when
 * their handles go dead. Tests start a tween through the Tweens factories, advance the engine with
 * Step, then read the transform or captured variable the tween drives. Durations are picked to be
 * whole numbers of frames, so a count of steps lands exactly on a half, an end or a loop boundary.
 * The later tests cover what TweenManager must keep straight underneath: slot reuse, stale
 * handles, and the order in which tweens sharing a value are applied.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Frames are 0.02 s (Step(25) is half a second); a tween made before a frame first advances in it.
class TweenTest : public testing::EngineTest {};

TEST_F(TweenTest, MovesWithTheDefaultEaseAndCompletesOnceAtItsDuration) {
    auto& object = Create();
    int updates = 0;
    int completions = 0;
    Tween tween =
        Tweens::Move(object.transform(), {4, 0, 0}, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] {
            ++completions;
        });
    Step(25);
    ExpectVec(object.transform().position(), {3, 0, 0});  // OutQuad at half time is 0.75
    EXPECT_TRUE(tween.IsActive());
    // Frame 49 is at 0.98 s, so nothing may have completed yet; the next frame reaches 1.0 s and
    // lands on the target.
    Step(24);
    EXPECT_EQ(completions, 0);
    Step(1);
    ExpectVec(object.transform().position(), {4, 0, 0}, 1e-6f);
    EXPECT_EQ(completions, 1);
    // The finishing frame also counts as an update: 50 frames, 50 calls.
    EXPECT_EQ(updates, 50);
    EXPECT_FALSE(tween.IsActive());
    Step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 50);
}

TEST_F(TweenTest, EachTransformFactoryReachesItsTarget) {
    auto& parent = Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    auto& object = Create("child");
    object.transform().SetParent(&parent.transform(), false);
    const Quat turned = math::Euler(0, 90, 0);
    Tweens::LocalMove(object.transform(), {1, 2, 3}, 0.2f).SetEase(Ease::Linear);
    Tweens::Scale(object.transform(), 2.0f, 0.2f);
    Tweens::LocalRotate(object.transform(), turned, 0.2f);
    Step(5);
    // At half time the scale, on the default ease, is 1 + (2 - 1) * 0.75 = 1.75, while the linear
    // move is exactly halfway.
    ExpectVec(object.transform().localScale(), Vec3(1.75f));
    ExpectVec(object.transform().localPosition(), {0.5f, 1, 1.5f});
    Step(5);
    // The local target (1, 2, 3) under a parent at x = 10 comes out at x = 11 in the world.
    ExpectVec(object.transform().position(), {11, 2, 3});
    EXPECT_NEAR(math::Angle(object.transform().localRotation(), turned), 0.0f, 0.05f);

    auto& mover = Create("mover");
    Tweens::Move(mover.transform(), {0, 0, 5}, 0.1f);
    Tweens::Rotate(mover.transform(), turned, 0.1f);
    Step(5);
    ExpectVec(mover.transform().position(), {0, 0, 5});
    // A yaw of 90 degrees turns forward from +z to +x.
    ExpectVec(mover.transform().forward(), {1, 0, 0});
}

TEST_F(TweenTest, EndlessLoopsRestartEveryCycleAndNeverComplete) {
    auto& object = Create();
    int completions = 0;
    Tween tween = Tweens::LocalMove(object.transform(), {1, 0, 0}, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1)
                      .OnComplete([&] { ++completions; });
    // A step that ends exactly on a loop boundary shows the end value; the jump back to the start
    // is seen only in the next cycle.
    Step(50);
    EXPECT_NEAR(object.transform().localPosition().x, 1.0f, 1e-6f);
    Step(25);
    EXPECT_NEAR(object.transform().localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    Step(500);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.IsActive());
    // 575 frames are 11.5 s, so eleven one-second cycles are done and the twelfth is half way.
    EXPECT_EQ(tween.CompletedLoops(), 11);
}

TEST_F(TweenTest, FiniteLoopsCompleteAfterTheLastCycle) {
    auto& object = Create();
    int completions = 0;
    Tweens::LocalMove(object.transform(), {1, 0, 0}, 0.5f).SetLoops(3).OnComplete([&] { ++completions; });
    // Three loops of 0.5 s need 75 frames. Frame 50 ends the second loop, which must not count as
    // completion.
    Step(50);
    EXPECT_EQ(completions, 0);
    Step(25);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(object.transform().localPosition().x, 1.0f, 1e-6f);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    struct Case {
        bool complete;
        float expectedX;
        int expectedCompletions;
    };
    // A plain kill leaves the object where it was at half time, x = 0.5; a completing kill jumps
    // to x = 1 and calls OnComplete once.
    for (const Case c : {Case{false, 0.5f, 0}, Case{true, 1.0f, 1}}) {
        auto& object = Create();
        int completions = 0;
        Tween tween =
            Tweens::LocalMove(object.transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
                ++completions;
            });
        Step(25);
        tween.Kill(c.complete);
        EXPECT_FALSE(tween.IsActive());
        tween.Kill(true);  // a dead handle does nothing
        // Runs well past the original end, so a tween still alive after the kill would move the
        // object or complete again.
        Step(50);
        EXPECT_NEAR(object.transform().localPosition().x, c.expectedX, 1e-4f) << c.complete;
        EXPECT_EQ(completions, c.expectedCompletions) << c.complete;
    }
}

TEST_F(TweenTest, ADestroyedTargetOrLinkKillsTheTweenSilently) {
    auto& target = Create("target");
    auto& owner = Create("owner");
    auto& linked = Create("linked");
    int calls = 0;
    float value = 0.0f;
    Tween onTarget =
        Tweens::Move(target.transform(), {1, 1, 1}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] {
            ++calls;
        });
    // The owner outlives this tween, so only the link to the other object can end it.
    Tween onLink =
        Tweens::Value(owner, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetLink(linked).OnComplete([&] {
            ++calls;
        });
    Step(5);
    const int callsBefore = calls;
    const float valueBefore = value;
    SceneObject::Destroy(target);
    SceneObject::Destroy(linked);
    // Even an explicit completion on a dead target calls nothing.
    onTarget.Kill(true);
    // Two seconds is twice either tween's length, so any survivor would have updated or completed
    // by now.
    Step(100);
    EXPECT_EQ(calls, callsBefore);
    EXPECT_EQ(value, valueBefore);
    EXPECT_FALSE(onTarget.IsActive());
    EXPECT_FALSE(onLink.IsActive());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroAndGameTimeTweensWait) {
    auto& object = Create();
    float game = 0.0f;
    float real = 0.0f;
    Tweens::Value(object, 0.0f, 1.0f, 1.0f, [&](float v) { game = v; }).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on real time; its twin above stays on game time.
    Tweens::Value(object, 0.0f, 1.0f, 1.0f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Time::timeScale = 0.0f;
    Step(25);
    EXPECT_EQ(game, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-4f);
    // Real time is already half used, so 25 more frames finish `real` while `game` only reaches
    // its middle.
    Time::timeScale = 1.0f;
    Step(25);
    EXPECT_NEAR(game, 0.5f, 1e-4f);
    EXPECT_NEAR(real, 1.0f, 1e-6f);
}

TEST_F(TweenTest, EulerTweensTurnTheShortestWayAndFollowASwingingCurve) {
    auto& object = Create();
    // From 350 to 10 the short way is +20 degrees through 0, not -340. After 0.2 s of the linear
    // second the yaw is 350 + 4 = 354.
    object.transform().SetEulerAngles({0, 350, 0});
    Tweens::RotateEuler(object.transform(), {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Step(10);
    EXPECT_NEAR(math::Yaw(object.transform().rotation()), 354.0f, 1e-2f);
    Step(40);
    EXPECT_NEAR(math::Yaw(object.transform().rotation()), 10.0f, 1e-2f);

    // A curve dipping to -0.5 halfway turns the needle 45 degrees the other way.
    auto& needle = Create("needle");
    const AnimationCurve swing{{0, 0, 0, 0}, {0.5f, -0.5f, 0, 0}, {1, 1, 0, 0}};
    Tweens::LocalRotateEuler(needle.transform(), {0, 0, 90}, 1.7f).SetEase(swing).SetLoops(-1);
    Step(42);  // 0.86 s in, just past the dip
    Step(1);
    const float z = needle.transform().localEulerAngles().z;
    // Euler angles read back in 0 to 360, so a needle swung to about -45 appears near 315 and is
    // brought back to a signed angle before comparing.
    EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, 90.0f * swing.Evaluate(0.86f / 1.7f), 0.05f);
    // 43 + 42 = 85 frames make 1.7 s, the end of the first cycle, where the curve is 1 and the
    // needle stands at the full 90 degrees.
    Step(42);
    EXPECT_NEAR(needle.transform().localEulerAngles().z, 90.0f, 0.05f);
}

TEST_F(TweenTest, GenericTweensThroughGetterAndSetterFollowAnOvershootingCurve) {
    auto& owner = Create();
    Vec2 anchored{0, 0};
    const AnimationCurve overshoot{{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}};
    Tweens::To<Vec2>(
        owner, [&] { return anchored; }, [&](const Vec2& v) { anchored = v; }, Vec2{0, -300}, 0.4f)
        .SetEase(overshoot);
    Step(10);
    // Halfway, the curve is at 1.5, and the value must pass the target without being clamped: -300
    // * 1.5 = -450.
    EXPECT_NEAR(anchored.y, -450.0f, 1e-2f);
    Step(10);
    EXPECT_NEAR(anchored.y, -300.0f, 1e-4f);

    // Starting away from zero shows that the getter supplies the start value; only the remaining
    // 0.75 is eased.
    float alpha = 0.25f;
    Tweens::To<float>(
        owner, [&] { return alpha; }, [&](const float& v) { alpha = v; }, 1.0f, 1.0f)
        .SetEase(Ease::InOutCubic);
    Step(10);
    EXPECT_NEAR(alpha, 0.25f + 0.75f * 0.032f, 1e-4f);  // 4 t^3 at t = 0.2
}

TEST_F(TweenTest, CallbacksMayChainKillAndStartTweens) {
    auto& object = Create();
    std::vector<int> order;
    Tween second;
    // A completion starting the next step, as sequences do; the new tween begins next frame.
    Tweens::LocalMove(object.transform(), {1, 0, 0}, 0.1f).OnComplete([&] {
        order.push_back(1);
        second =
            Tweens::LocalMove(object.transform(), {1, 5, 0}, 0.1f).OnComplete([&] { order.push_back(2); });
        // Creating the tween must not write a value at once, so y is still 0 inside the callback.
        EXPECT_NEAR(object.transform().localPosition().y, 0.0f, 1e-6f);
    });
    Tween selfKilling;
    int selfUpdates = 0;
    // The callback captures the handle by reference. It is assigned before the first frame runs,
    // so the tween can kill itself from its own update.
    selfKilling = Tweens::Value(object, 0, 1, 1.0f, [](float) {}).OnUpdate([&] {
        ++selfUpdates;
        selfKilling.Kill(true);
    });
    Step(5);
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_TRUE(second.IsActive());
    Step(5);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    ExpectVec(object.transform().localPosition(), {1, 5, 0});
    // Completing from inside OnUpdate must neither call OnUpdate again nor let the tween run on;
    // left alone it would have had ten updates by now.
    EXPECT_EQ(selfUpdates, 1);
}

TEST_F(TweenTest, SlotsAreReusedAndAStaleHandleCannotTouchTheNewTween) {
    auto& object = Create();
    // Lasts a single frame, so its slot is free again when `next` is made. `first` may then point
    // at the same slot, and its Kill must not reach the new tween.
    Tween first = Tweens::Value(object, 0, 1, 0.02f, [](float) {});
    Step();
    EXPECT_FALSE(first.IsActive());
    Tween next = Tweens::Value(object, 0, 1, 1.0f, [](float) {});
    first.Kill();
    EXPECT_TRUE(next.IsActive());
    next.Kill();
    for (int i = 0; i < 200; ++i) {
        // Two frames long with one started each frame, so at most two are alive together and the
        // pool must stay small over 200 rounds.
        Tweens::Value(object, 0, 1, 0.04f, [](float) {});
        Step();
    }
    EXPECT_LE(TweenManager::Get().PoolSize(), 3);
    // Only the last tween of the loop is left, having run one of its two frames.
    EXPECT_EQ(TweenManager::Get().KillTweensOf(object), 1);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, TheLaterOfTwoTweensOnOneValueWinsEvenInAnEarlierSlot) {
    auto& object = Create();
    Tweens::Value(object, 0, 1, 0.02f, [](float) {});  // leaves slot 0 free after one frame
    Tweens::Scale(object.transform(), 3.0f, 1.0f).SetEase(Ease::Linear);
    Step();
    // Reuses slot 0, ahead of the older tween's slot.
    Tween later = Tweens::Scale(object.transform(), 2.0f, 0.02f);
    // Both tweens write the scale in this frame. Applied in slot order, the older one would come
    // last and leave 1 + 2 * 0.04 = 1.08; applied in order of creation, the newer one leaves its
    // end value of 2.
    Step();
    EXPECT_FALSE(later.IsActive());
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 2.0f);
}

}  // namespace
}  // namespace peekaboo
