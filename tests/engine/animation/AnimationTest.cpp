/*
 * Checks the two animation components by stepping game frames and comparing their clocks with the
 * sum of the frames. The controller holds named switches and the time since the last real change
 * of one; the clip player runs a clip of set length once or in a loop. Both advance by frame time
 * multiplied by their own speed and stand still when the global time scale is zero.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationController.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// Frames are 0.02 s.
class AnimationTest : public testing::EngineTest {};

TEST_F(AnimationTest, ControllerKeepsDeclaredParametersAndRejectsOthers) {
    auto& animator = Create("Skin").AddComponent<AnimationController>(
        std::initializer_list<std::string_view>{"move", "sad", "win", "hit"});
    LogCapture log;
    struct Case {
        const char* name;
        bool value;
        bool expected;
    };
    // The cases share one animator and run in order: "move" is switched on, then off again after
    // "sad" was set. "win" is left out so that its initial false can be checked afterwards.
    const Case cases[] = {
        {"move", true, true}, {"sad", true, true}, {"move", false, false}, {"hit", true, true}};
    for (const auto& c : cases) {
        animator.SetBool(c.name, c.value);
        EXPECT_EQ(animator.GetBool(c.name), c.expected) << c.name;
    }
    EXPECT_FALSE(animator.GetBool("win"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // An undeclared name is warned about and dropped, not added: the parameter count stays at 4.
    animator.SetBool("jump", true);
    EXPECT_FALSE(animator.GetBool("jump"));
    EXPECT_FALSE(animator.HasParameter("jump"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no parameter named 'jump'"));
    EXPECT_EQ(animator.parameters().size(), 4u);
}

TEST_F(AnimationTest, PoseTimeRestartsOnAChangeAndRunsInGameTimeAtTheSpeed) {
    auto& animator =
        Create().AddComponent<AnimationController>(std::initializer_list<std::string_view>{"move"});
    Step(10);
    EXPECT_NEAR(animator.stateTime(), 0.2f, 1e-5f);
    const int version = animator.stateVersion();
    animator.SetBool("move", false);  // no change: the pose goes on
    EXPECT_EQ(animator.stateVersion(), version);
    animator.SetBool("move", true);
    EXPECT_EQ(animator.stateTime(), 0.0f);
    EXPECT_EQ(animator.stateVersion(), version + 1);
    animator.speed = 1.5f;
    // The change set the time back to 0, so 10 frames of 0.02 s at speed 1.5 give 0.3 s.
    Step(10);
    EXPECT_NEAR(animator.stateTime(), 0.3f, 1e-5f);
    Time::timeScale = 0.0f;
    Step(10);
    EXPECT_NEAR(animator.stateTime(), 0.3f, 1e-5f);
}

TEST_F(AnimationTest, ClipPlaysForItsLengthThenStops) {
    auto& hands = Create("Hands").AddComponent<ClipPlayer>();
    hands.clipLength = 0.5f;
    Step();
    EXPECT_FALSE(hands.isPlaying());
    hands.Play();
    // 12 frames are 0.24 s, which is 0.48 of the 0.5 s clip.
    Step(12);
    EXPECT_TRUE(hands.isPlaying());
    EXPECT_NEAR(hands.normalizedTime(), 0.48f, 1e-5f);
    // Playing again starts from the first frame.
    hands.Play();
    EXPECT_EQ(hands.time(), 0.0f);
    // 24 frames reach 0.48 s and the 25th reaches the end at 0.5 s. Without the restart the clip
    // would have ended after 13 of them.
    Step(24);
    EXPECT_TRUE(hands.isPlaying());
    Step(1);
    EXPECT_FALSE(hands.isPlaying());
    EXPECT_FLOAT_EQ(hands.normalizedTime(), 1.0f);
    EXPECT_EQ(hands.playCount(), 2);
}

TEST_F(AnimationTest, ClipStopsOnStopAndWhenHiddenLoopsWhenAskedAndWaitsForGameTime) {
    auto& object = Create("Hands");
    auto& hands = object.AddComponent<ClipPlayer>();
    hands.clipLength = 0.2f;
    hands.Play();
    Step(2);
    hands.Stop();
    EXPECT_FALSE(hands.isPlaying());
    // Stop rewinds to 0, unlike a clip that runs out, which stays at 1.
    EXPECT_EQ(hands.normalizedTime(), 0.0f);

    hands.Play();
    // Hiding the object ends the play by itself, with no call to Stop.
    object.SetActive(false);
    EXPECT_FALSE(hands.isPlaying());
    object.SetActive(true);

    hands.loop = true;
    hands.speed = 2.0f;
    hands.Play();
    Step(7);  // 0.28 s of clip time: wrapped once
    EXPECT_TRUE(hands.isPlaying());
    EXPECT_NEAR(hands.time(), 0.08f, 1e-5f);

    Time::timeScale = 0.0f;
    Step(5);
    EXPECT_NEAR(hands.time(), 0.08f, 1e-5f);
}

}  // namespace
}  // namespace peekaboo
