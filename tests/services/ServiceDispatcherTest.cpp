/*
 * Checks when, in what order and on which thread the dispatcher runs posted tasks. Any thread may
 * post; the tasks run on the main thread while a frame is stepped, once their delay in real time
 * is over. A frame here lasts 0.02 s, so a delay of 0.1 s is due on the fifth. The tasks write to
 * locals of the tests, which is why each test steps until they have run.
 */
#include "services/ServiceDispatcher.h"

#include <atomic>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using ServiceDispatcherTest = testing::EngineTest;

TEST_F(ServiceDispatcherTest, RunsTasksWhenTheirRealTimeHasPassedInDeadlineThenPostingOrder) {
    auto& dispatcher = ServiceDispatcher::Get();
    std::vector<int> order;
    // Posted first but due last, which tells deadline order apart from posting order. The next two
    // are due together and keep the order in which they were posted.
    dispatcher.Post([&] { order.push_back(3); }, 0.1);
    dispatcher.Post([&] { order.push_back(1); });
    dispatcher.Post([&] { order.push_back(2); });
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Step(3);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Step();  // 0.1 s of real time: the fifth frame
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

TEST_F(ServiceDispatcherTest, RealTimeDelaysRunAtTimeScaleZero) {
    Time::timeScale = 0.0f;
    bool ran = false;
    ServiceDispatcher::Get().Post([&] { ran = true; }, 0.5);
    // 24 frames are 0.48 s; the 25th reaches the 0.5 s delay although game time stands still.
    Step(24);
    EXPECT_FALSE(ran);
    Step();
    EXPECT_TRUE(ran);
}

TEST_F(ServiceDispatcherTest, TaskPostedWhileDrainingWaitsForTheNextFrame) {
    auto& dispatcher = ServiceDispatcher::Get();
    int frameOfInner = -1;
    // The inner task has no delay, so it is due at once; it must still wait a frame, or a task
    // that reposts itself could keep one frame from ending.
    dispatcher.Post([&] { dispatcher.Post([&] { frameOfInner = Time::frameCount; }); });
    Step();
    EXPECT_EQ(frameOfInner, -1);
    Step();
    EXPECT_EQ(frameOfInner, Time::frameCount);
}

TEST_F(ServiceDispatcherTest, PostsFromAnotherThreadAreDeliveredOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread sdkThread(
        [&] { ServiceDispatcher::Get().Post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes sure the task is queued before the frame that should run it.
    sdkThread.join();
    Step();
    EXPECT_EQ(ranOn, mainThread);
}

// An SDK's own thread posts while the main thread runs its frames, as a real one does.
TEST_F(ServiceDispatcherTest, AThreadPostingDuringTheFramesHasEveryTaskRunOnTheMainThreadInOrder) {
    constexpr int kTasks = 300;
    const auto mainThread = std::this_thread::get_id();
    // Needs no lock as long as the tasks run on the main thread, which is the very thing under
    // test. The counters are atomic because the other thread may touch them.
    std::vector<int> ran;
    std::atomic<int> offMain{0};
    std::atomic<int> posted{0};
    ServiceDispatcher::Get();  // made on the main thread, as the services do when they start
    std::thread sdkThread([&] {
        for (int i = 0; i < kTasks; ++i) {
            ServiceDispatcher::Get().Post([&ran, &offMain, mainThread, i] {
                if (std::this_thread::get_id() != mainThread) ++offMain;
                ran.push_back(i);
            });
            // Counted after Post returns, so when the main thread reads 300, all tasks are in the
            // queue.
            ++posted;
            if (i % 10 == 0) std::this_thread::yield();
        }
    });
    while (posted.load() < kTasks)
        Step();
    sdkThread.join();
    // The loop may end just after the last posts without stepping again, so one more frame runs
    // what is left.
    Step();
    EXPECT_EQ(offMain.load(), 0);
    ASSERT_EQ(ran.size(), static_cast<size_t>(kTasks));
    for (int i = 0; i < kTasks; ++i)
        ASSERT_EQ(ran[static_cast<size_t>(i)], i);

    // A delay from another thread counts from the current frame's start.
    bool late = false;
    std::thread([&] { ServiceDispatcher::Get().Post([&] { late = true; }, 0.1); }).join();
    // Four frames are 0.08 s, before the delay is over; two more make 0.12 s, past it.
    Step(4);
    EXPECT_FALSE(late);
    Step(2);
    EXPECT_TRUE(late);
}

}  // namespace
}  // namespace peekaboo
