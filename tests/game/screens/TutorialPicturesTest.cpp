#include "game/screens/TutorialPictures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/UiRect.h"
#include "game/screens/UiTheme.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class TutorialPicturesTest : public testing::EngineTest {};

// The page's pictures move as gestures: the knob goes round inside the stick's ring, the fingertip
// slides from side to side, each within its reach.
TEST_F(TutorialPicturesTest, TheKnobGoesRoundAndTheFingerSlides) {
    SceneObject& page = Create("Page");
    Ref<TutorialPictures> pictures = TutorialPictures::Add(page, UiTheme::kHideColor);
    ASSERT_TRUE(pictures && pictures->knob && pictures->finger);
    Vec2 knobMin{1e9f}, knobMax{-1e9f};
    float fingerMin = 1e9f, fingerMax = -1e9f;
    for (int i = 0; i < 100; ++i) {
        Step();
        const Vec2 k = pictures->knob->anchoredPosition;
        EXPECT_LE(glm::length(k), TutorialPictures::kKnobReach + 0.01f);
        knobMin = glm::min(knobMin, k);
        knobMax = glm::max(knobMax, k);
        const float f = pictures->finger->anchoredPosition.x;
        fingerMin = std::min(fingerMin, f);
        fingerMax = std::max(fingerMax, f);
    }
    EXPECT_GT(knobMax.x - knobMin.x, TutorialPictures::kKnobReach);
    EXPECT_GT(knobMax.y - knobMin.y, TutorialPictures::kKnobReach);
    EXPECT_GT(fingerMax - fingerMin, TutorialPictures::kDragReach * 0.5f);
}

}  // namespace
}  // namespace peekaboo
