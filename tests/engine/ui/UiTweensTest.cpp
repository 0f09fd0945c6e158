/*
 * Checks that tweens of a position, an opacity and a fill amount move evenly to their targets, and
 * that a tween ends without completing when its element is destroyed. Time advances through the
 * fixture's steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiTweens.h"

namespace peekaboo {
namespace {

class UiTweensTest : public testing::UiTest {};

TEST_F(UiTweensTest, UiFieldsReachTheirTargetsOverTheDuration) {
    auto& rect = AddRect(root(), "panel", {0, 0}, {100, 100});
    auto& group = rect.sceneObject().AddComponent<OpacityGroup>();
    auto& bar = AddImage(rect.sceneObject(), "bar", {0, 0}, {10, 10});
    group.alpha = 0;
    rect.anchoredPosition = {0, 300};
    bar.SetFillAmount(0);
    // Linear easing makes the halfway values easy to state: after 0.2 of 0.4 s, y has fallen from
    // 300 to 150.
    UiTweens::AnchorPos(rect, {0, 0}, 0.4f).SetEase(Ease::Linear);
    UiTweens::Fade(group, 1, 0.4f).SetEase(Ease::Linear);
    UiTweens::FillAmount(bar, 1, 0.4f).SetEase(Ease::Linear);
    Step(10);  // 0.2 s
    EXPECT_NEAR(rect.anchoredPosition.y, 150, 1e-3f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 1e-4f);
    Step(10);
    EXPECT_EQ(rect.anchoredPosition, Vec2(0, 0));
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
}

TEST_F(UiTweensTest, ATweenDiesWithTheElementItMoves) {
    auto& rect = AddRect(root(), "panel", {0, 0}, {100, 100});
    bool completed = false;
    Tween t = UiTweens::AnchorPos(rect, {500, 0}, 0.5f).OnComplete([&] { completed = true; });
    Step(2);
    EXPECT_TRUE(t.IsActive());
    SceneObject::Destroy(rect.sceneObject());
    // A full second is well past the 0.5 s duration, so a tween that had survived would have
    // completed by now.
    StepSeconds(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace peekaboo
