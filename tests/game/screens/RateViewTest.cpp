/*
 * Drives the rating prompt and a small position-snapping helper on the test engine. The fixture
 * builds the prompt on a canvas, loads the global profile and counts close callbacks, and the
 * tests press buttons by id and step time by hand. Outcomes are read from the star pictures, the
 * profile's flag, the list of opened pages and the counter. Because the profile is global, it is
 * unloaded before the engine goes down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/data/UserData.h"
#include "game/screens/RateScreenBuilder.h"
#include "game/screens/RateView.h"
#include "game/screens/RectTransformSnapPoint.h"
#include "services/ServiceSettings.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class RateViewTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& canvas = Create("Canvas");
        canvas.AddComponent<Canvas>();
        rate = RateScreenBuilder::Build(canvas);
        UserData::Load(false);
        // Cleared whatever the load produced, so a true seen later was set by the submit being
        // tested.
        UserData::current->rated = false;
        rate->CloseAction = [this] { ++closed; };
    }
    void TearDown() override {
        UserData::Unload();
        EngineTest::TearDown();
    }

    // One entry per gold star in list order, taken from the star object's own active flag; index 1
    // is the second star.
    std::vector<bool> Filled() const {
        std::vector<bool> out;
        for (const Ref<UiImage>& star : rate->imagesStarGold)
            out.push_back(star->sceneObject().activeSelf());
        return out;
    }
    // False both when no button has the id and when the button refuses the click, so a failed
    // press does not tell which.
    bool Press(const std::string& id) {
        UiButton* button = UiButton::Find(id);
        return button && button->Click();
    }

    Ref<RateView> rate;
    int closed = 0;
};

TEST_F(RateViewTest, OpensWithFiveFilledStarsAndEachStarFillsUpToItself) {
    rate->Open();
    EXPECT_EQ(rate->starScore, 5);
    EXPECT_EQ(Filled(), std::vector<bool>(5, true));
    ASSERT_TRUE(Press("rate.star2"));
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, false, false, false}));
    // Zero is selected directly and empties the row, so the five stars after reopening must come
    // from the opening itself.
    rate->SelectStar(0);
    EXPECT_EQ(Filled(), std::vector<bool>(5, false));
    rate->Close();
    rate->Open();
    EXPECT_EQ(Filled(), std::vector<bool>(5, true)) << "every opening starts at five";
}

// Four or more stars open the store page and set the flag; fewer only close. No star touched is five.
TEST_F(RateViewTest, SubmittingFourOrMoreStarsOpensTheStorePageAndMarksTheProfile) {
    struct Case {
        int stars;  // 0: none touched
        bool store;
    };
    // Three and four sit on either side of the limit.
    for (const Case c : {Case{3, false}, Case{4, true}, Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.stars);
        UserData::current->rated = false;
        closed = 0;
        // The list keeps growing across the cases, so the check compares growth and not an
        // absolute size.
        const size_t opened = Application::openedUrls().size();
        rate->Open();
        Step();
        if (c.stars > 0) {
            ASSERT_TRUE(Press("rate.star" + std::to_string(c.stars)));
        }
        ASSERT_TRUE(Press("rate.submit"));
        EXPECT_EQ(UserData::current->rated, c.store);
        ASSERT_EQ(Application::openedUrls().size(), opened + (c.store ? 1 : 0));
        if (c.store) {
            EXPECT_EQ(Application::openedUrls().back(), ServiceSettings::Get().publisher.storePage);
        }
        EXPECT_EQ(closed, 1);
        // Lets the fade-out finish, so the next case opens a prompt that is already hidden.
        StepSeconds(RateView::kFadeOutSeconds + 0.05);
    }
}

TEST_F(RateViewTest, FadesAndSlidesInThenFadesOutCallingBackAtOnce) {
    // Read before opening, because opening moves the panel above this place.
    const Vec2 rest = rate->main->anchoredPosition;
    rate->Open();
    EXPECT_EQ(rate->canvasGroup->alpha, 0.0f);
    EXPECT_EQ(rate->main->anchoredPosition, rest + Vec2(0.0f, RateView::kSlideFromAbove));
    StepSeconds(0.2);
    EXPECT_GT(rate->main->anchoredPosition.y, rest.y);
    EXPECT_GT(rate->canvasGroup->alpha, 0.0f);
    // Now at 0.42 s: past the slide's 0.4 s but short of the fade's 0.5 s. The next 0.1 s reaches
    // 0.52 s and ends both.
    StepSeconds(0.22);
    EXPECT_EQ(rate->main->anchoredPosition, rest) << "slid home after 0.4 s";
    EXPECT_LT(rate->canvasGroup->alpha, 1.0f) << "the fade takes 0.5 s";
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(rate->canvasGroup->alpha, 1.0f);

    ASSERT_TRUE(Press("rate.close"));
    EXPECT_EQ(closed, 1) << "without waiting for the fade";
    EXPECT_TRUE(rate->sceneObject().activeSelf());
    EXPECT_FALSE(Press("rate.submit")) << "a fading prompt takes no second tap";
    StepSeconds(RateView::kFadeOutSeconds + 0.05);
    EXPECT_FALSE(rate->sceneObject().activeSelf());
    // The end of the fade must not call back a second time.
    EXPECT_EQ(closed, 1);

    // Opened again mid-fade, the old fade-out does not hide it.
    rate->Open();
    Step();
    rate->Close();
    Step(5);
    rate->Open();
    // Longer than a whole fade-out, so a hide still pending from the earlier close would have
    // happened by now.
    StepSeconds(RateView::kFadeOutSeconds + 0.1);
    EXPECT_TRUE(rate->sceneObject().activeSelf());
}

TEST_F(RateViewTest, SnapPointMovesBetweenItsRestingAndSecondPositions) {
    UiRect& rect = Create("Panel").AddComponent<UiRect>();
    rect.anchoredPosition = Vec2(10.0f, 20.0f);
    // With false the numbers are added to the current place, (10, 20) + (0, 300) = (10, 320); with
    // true, as below, they are the target itself.
    RectTransformSnapPoint offset(rect, 0.0f, 300.0f, false);
    EXPECT_EQ(offset.targetPosition, Vec2(10.0f, 320.0f));
    RectTransformSnapPoint absolute(rect, 5.0f, 6.0f, true);
    EXPECT_EQ(absolute.targetPosition, Vec2(5.0f, 6.0f));

    offset.MoveToTargetPosition(0.5f, true);
    StepSeconds(0.6);
    EXPECT_EQ(rect.anchoredPosition, Vec2(10.0f, 320.0f));
    offset.MoveToInitializedPosition(0.5f, false);
    StepSeconds(0.6);
    EXPECT_EQ(rect.anchoredPosition, Vec2(10.0f, 20.0f));
    rect.anchoredPosition = Vec2(99.0f);
    // Goes back to the place held at construction, with no step between the call and the check.
    offset.ResetToInitializedPosition();
    EXPECT_EQ(rect.anchoredPosition, Vec2(10.0f, 20.0f));
}

}  // namespace
}  // namespace peekaboo
