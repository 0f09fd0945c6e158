#include "services/ServiceDispatcher.h"

#include <thread>
#include <vector>

#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using ServiceDispatcherTest = testing::EngineTest;

TEST_F(ServiceDispatcherTest, RunsTasksWhenTheirRealTimeHasPassedInDeadlineThenPostingOrder) {
    auto& dispatcher = ServiceDispatcher::Get();
    std::vector<int> order;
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
    Step(24);
    EXPECT_FALSE(ran);
    Step();
    EXPECT_TRUE(ran);
}

TEST_F(ServiceDispatcherTest, TaskPostedWhileDrainingWaitsForTheNextFrame) {
    auto& dispatcher = ServiceDispatcher::Get();
    int frameOfInner = -1;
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
    sdkThread.join();
    Step();
    EXPECT_EQ(ranOn, mainThread);
}

}  // namespace
}  // namespace peekaboo
