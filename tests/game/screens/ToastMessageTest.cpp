/*
 * Checks that a notice is drawn by the game's own panel for its short life, and that a platform
 * callback, once set, receives the text while the panel stays hidden. The callback and the current
 * notice are shared beyond one test, so the fixture clears them on both sides of it.
 */
#include "game/screens/ToastMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/screens/OverlayBuilder.h"
#include "game/screens/ToastView.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// Global because the callback is a plain function with no fixture to write to; SetUp empties it.
std::vector<std::string> platformShown;
void RecordPlatformToast(std::string_view msg) {
    // The view's characters are copied into a string, so the record doesn't depend on the caller's
    // text.
    platformShown.emplace_back(msg);
}

class ToastMessageTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& canvas = Create("Canvas");
        canvas.AddComponent<Canvas>();
        OverlayBuilder::BuildToast(canvas);
        view = world().FindObjectOfType<ToastView>(true);
        ToastMessage::Clear();
        platformShown.clear();
    }
    void TearDown() override {
        // Unsets the callback so that a later test gets the drawn notice again.
        ToastMessage::SetPlatformToast(nullptr);
        ToastMessage::Clear();
        EngineTest::TearDown();
    }
    ToastView* view = nullptr;
};

TEST_F(ToastMessageTest, TheGameDrawsTheNoticeForItsShortLifeUnlessThePlatformShowsIt) {
    ASSERT_TRUE(view);
    ToastMessage::Show("Rewarded video is not ready");
    Step();
    EXPECT_TRUE(view->panel->activeSelf());
    // Goes 0.1 seconds past the life, so rounding in the frame steps can't leave the notice up.
    StepSeconds(ToastMessage::kShortSeconds + 0.1);
    EXPECT_FALSE(view->panel->activeSelf());
    EXPECT_EQ(ToastMessage::Current(), std::nullopt);

    ToastMessage::SetPlatformToast(&RecordPlatformToast);
    ToastMessage::Show("Not enough coins! Play game to earn more coins!");
    Step();
    EXPECT_EQ(platformShown, std::vector<std::string>{"Not enough coins! Play game to earn more coins!"});
    EXPECT_FALSE(view->panel->activeSelf()) << "not twice";
    // The notice still counts as current even though the platform displays it.
    EXPECT_EQ(ToastMessage::Current(),
              std::optional<std::string>("Not enough coins! Play game to earn more coins!"));
}

}  // namespace
}  // namespace peekaboo
