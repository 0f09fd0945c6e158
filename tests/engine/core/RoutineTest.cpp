/*
 * Checks when coroutines and delayed calls on a component go on, and what stops them. The
 * component's routines note the frame count each time they run on, and the tests advance frames of
 * 0.02 s and look at how many notes there are. A routine ends by handle, by name, or when its
 * object is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Ref.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class Waiter : public Component {
  public:
    std::vector<int> frames;  // frame counts at which the routine went on
    int invoked = 0;

    Routine GameWait(float seconds) {
        // Noted before the wait, so one entry means started and two mean the wait is over.
        frames.push_back(Time::frameCount);
        co_await WaitForSeconds(seconds);
        frames.push_back(Time::frameCount);
    }
    Routine RealWait(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        frames.push_back(Time::frameCount);
    }
    Routine Ticker() {
        // Never finishes by itself; it has to be stopped from outside.
        for (;;) {
            co_await NextFrame();
            frames.push_back(Time::frameCount);
        }
    }
    void Ping() { ++invoked; }
};

using RoutineTest = testing::EngineTest;

TEST_F(RoutineTest, WaitForSecondsResumesInTheFrameItsWaitElapses) {
    auto& w = Create().AddComponent<Waiter>();
    w.StartRoutine(w.GameWait(1.5f));
    ASSERT_EQ(w.frames.size(), 1u) << "a routine runs to its first wait at once";
    // 74 frames make 1.48 s, just short of the wait.
    Step(74);
    EXPECT_EQ(w.frames.size(), 1u);
    Step();
    ASSERT_EQ(w.frames.size(), 2u);
    EXPECT_EQ(w.frames[1], 75) << "1.5 s at 0.02 s a frame is 75 frames, rounding notwithstanding";
}

TEST_F(RoutineTest, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeGoesOn) {
    auto& w = Create().AddComponent<Waiter>();
    auto& r = Create().AddComponent<Waiter>();
    w.StartRoutine(w.GameWait(0.5f));
    r.StartRoutine(r.RealWait(0.5f));
    Time::timeScale = 0.0f;
    Step(100);
    EXPECT_EQ(w.frames.size(), 1u);
    // RealWait notes nothing at its start, so its single entry means it has finished, while the
    // single entry of GameWait means it still waits.
    EXPECT_EQ(r.frames.size(), 1u);
    Time::timeScale = 1.0f;
    Step(25);
    EXPECT_EQ(w.frames.size(), 2u);
}

TEST_F(RoutineTest, StopByHandleAndByNameAndWithTheComponent) {
    auto& w = Create().AddComponent<Waiter>();
    RoutineHandle h = w.StartRoutine(w.Ticker());
    w.StartRoutine(w.Ticker(), "named");
    Step(2);
    // Two tickers over two frames give four entries; with one stopped, the next frame adds one.
    EXPECT_EQ(w.frames.size(), 4u);
    w.StopRoutine(h);
    Step();
    EXPECT_EQ(w.frames.size(), 5u);
    w.StopRoutine("named");
    Step();
    EXPECT_EQ(w.frames.size(), 5u);

    auto& other = Create().AddComponent<Waiter>();
    other.StartRoutine(other.Ticker());
    other.Invoke(&Waiter::Ping, 0.1f);
    SceneObject::Destroy(other.sceneObject());
    Step(10);  // neither the routine nor the delayed call touches the freed component
    EXPECT_EQ(world().routines().Count(), 0u);
}

TEST_F(RoutineTest, InvokeCallsOnceAfterTheDelayUnlessCancelled) {
    auto& w = Create().AddComponent<Waiter>();
    w.Invoke(&Waiter::Ping, 0.1f);
    EXPECT_TRUE(w.IsInvoking());
    // Four frames are 0.08 s; the fifth reaches 0.1 s.
    Step(4);
    EXPECT_EQ(w.invoked, 0);
    Step();
    EXPECT_EQ(w.invoked, 1);
    Step(10);
    EXPECT_EQ(w.invoked, 1);
    w.Invoke(&Waiter::Ping, 0.1f);
    w.CancelInvoke();
    Step(10);
    EXPECT_EQ(w.invoked, 1);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesAndStartingOnAnInactiveObjectFails) {
    LogCapture log;
    auto& w = Create().AddComponent<Waiter>();
    w.StartRoutine(w.Ticker());
    w.sceneObject().SetActive(false);
    w.sceneObject().SetActive(true);
    Step(3);
    // The ticker waits before its first note and was stopped before any frame ran. Activating the
    // object again does not restart it.
    EXPECT_TRUE(w.frames.empty());
    w.sceneObject().SetActive(false);
    EXPECT_FALSE(w.StartRoutine(w.Ticker()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

}  // namespace
}  // namespace peekaboo
