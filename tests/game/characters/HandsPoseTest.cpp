/*
 * Checks that the first-person fists move around their rest position and return to it, both for
 * the walking bob driven by a looping clip and for a single swing. Each test steps frame by frame,
 * keeps the furthest offset seen, then waits and expects an offset of zero.
 */
#include "game/characters/HandsPose.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/ClipPlayer.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class HandsPoseTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& hands = Create("Hands");
        // Offset subtracts these same numbers, so the two must change together.
        hands.transform().SetLocalPosition({0.0f, -0.5f, 0.6f});
        clip = &hands.AddComponent<ClipPlayer>();
        clip->clipLength = 0.6f;
        clip->loop = true;
        pose = &hands.AddComponent<HandsPose>();
        pose->clip = Ref<ClipPlayer>(clip);
        Step();
    }

    Vec3 Offset() const { return pose->transform().localPosition() - Vec3{0.0f, -0.5f, 0.6f}; }

    ClipPlayer* clip = nullptr;
    HandsPose* pose = nullptr;
};

// Walking, the fists bob below their rest and sway; standing again they settle back to rest.
TEST_F(HandsPoseTest, TheFistsBobWhileWalkingAndSettleWhenStanding) {
    clip->Play();
    float lowest = 0.0f;
    float widest = 0.0f;
    // 40 frames of 0.02 seconds are 0.8 seconds, more than one pass of the 0.6 second clip, so
    // both extremes come by. Half the full height is enough because a frame need not land on the
    // peak.
    for (int i = 0; i < 40; ++i) {
        Step();
        lowest = std::min(lowest, Offset().y);
        widest = std::max(widest, std::abs(Offset().x));
    }
    EXPECT_LT(lowest, -HandsPose::kBobHeight * 0.5f);
    EXPECT_GT(widest, HandsPose::kSway * 0.5f);
    clip->Stop();
    StepSeconds(0.5);
    EXPECT_NEAR(glm::length(Offset()), 0.0f, 1e-4f);
}

// A swing throws the fists forward and brings them back.
TEST_F(HandsPoseTest, ASwingGoesOutAndComesBack) {
    pose->Swing();
    float reach = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Step();
        reach = std::max(reach, Offset().z);
    }
    EXPECT_GT(reach, HandsPose::kSwingReach * 0.7f);
    // The ten frames above already used 0.2 seconds, so a whole swing length more is certain to
    // outlast it.
    StepSeconds(HandsPose::kSwingSeconds);
    EXPECT_FALSE(pose->swinging());
    EXPECT_NEAR(glm::length(Offset()), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace peekaboo
