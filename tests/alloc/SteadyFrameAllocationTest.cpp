#include <gtest/gtest.h>

#include <string>

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"
#include "support/SplashMatch.h"

namespace peekaboo {
namespace {

using testing::AllocationCount;
using testing::SplashMatch;

// Past the session milestone ten seconds into the run, a one-off save of the preferences.
constexpr double kWarmUpSeconds = 12.0;
constexpr int kCountedFrames = 150;

struct MatchCase {
    int level;
    GameMode mode;
};

std::string Name(const ::testing::TestParamInfo<MatchCase>& info) {
    return std::string(info.param.mode == GameMode::Hide ? "Hide" : "Seek") + "Level" +
           std::to_string(info.param.level);
}

// A match played as the program plays it, every service running: once it is under way, a frame
// takes nothing from the heap (operator new, malloc, or the collision and navigation allocators).
class SteadyFrameAllocationTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(SteadyFrameAllocationTest, ASteadyMatchFrameAllocatesNothing) {
    SplashMatch match(GetParam().level, GetParam().mode, "peekaboo-allocation-test");
    ASSERT_TRUE(match.Start()) << match.error();
    while (match.runSeconds() < kWarmUpSeconds)
        match.Frame();
    int allocatingFrames = 0;
    long long allocations = 0;
    for (int i = 0; i < kCountedFrames; ++i) {
        const long long before = AllocationCount();
        match.Frame();
        const long long made = AllocationCount() - before;
        allocations += made;
        if (made > 0) ++allocatingFrames;
    }
    EXPECT_TRUE(match.playing());
    EXPECT_EQ(allocations, 0) << allocatingFrames << " of " << kCountedFrames << " frames allocated";
}

INSTANTIATE_TEST_SUITE_P(Levels, SteadyFrameAllocationTest,
                         ::testing::Values(MatchCase{1, GameMode::Hide}, MatchCase{1, GameMode::Seek},
                                           MatchCase{12, GameMode::Hide}, MatchCase{12, GameMode::Seek}),
                         Name);

using TweenAllocationTest = testing::EngineTest;

// Effects start and finish tweens all match long: making one keeps its callback in its slot.
TEST_F(TweenAllocationTest, TweensMadeAndFinishedEveryFrameAllocateNothingOnceThePoolIsUp) {
    SceneObject& target = scene->CreateObject("Target");
    float value = 0.0f;
    TweenManager& tweens = TweenManager::Get();
    auto frame = [&] {
        for (int i = 0; i < 20; ++i) {
            Tweens::Value(target, 0.0f, 1.0f, 0.02f, [&value](float v) { value = v; });
            Tweens::Move(target.transform(), Vec3(1.0f, 2.0f, 3.0f), 0.02f);
            Tweens::Rotate(target.transform(), Quat(0.0f, 1.0f, 0.0f, 0.0f), 0.02f);
        }
        tweens.Advance(0.02f, 0.02f);
    };
    frame();
    const long long before = AllocationCount();
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_EQ(value, 1.0f);
}

}  // namespace
}  // namespace peekaboo
