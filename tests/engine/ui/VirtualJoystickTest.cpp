/*
 * Checks how a press, a drag or a direct Hold becomes the stick's direction and the knob's
 * position, and how letting go returns both to zero. ExpectVector compares the two together, so
 * the knob has to match the reported vector at each check. Pointer offsets are in screen pixels
 * while the knob moves in canvas units, a difference that shows once the screen is half the
 * reference size.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/UiFixture.h"
#include "engine/ui/VirtualJoystick.h"

namespace peekaboo {
namespace {

// A stick of radius 200 canvas units centred on the screen, with a knob and a dead zone of 0.1.
class VirtualJoystickTest : public testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& background = AddImage(root(), "stick", {340, 760}, {740, 1160});
        knob = &AddRect(background.sceneObject(), "knob", {150, 150}, {250, 250});
        // AddRect anchors to the lower-left corner. Anchored and pivoted at the centre instead,
        // the knob's position is its offset from the middle of the stick.
        knob->anchorMin = knob->anchorMax = knob->pivot = Vec2(0.5f);
        knob->anchoredPosition = Vec2(0.0f);
        stick = &background.sceneObject().AddComponent<VirtualJoystick>();
        stick->knob = knob;
        stick->deadZone = 0.1f;
    }

    void ExpectVector(Vec2 expected, const std::string& what) {
        EXPECT_NEAR(stick->Direction().x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(stick->Direction().y, expected.y, 1e-4f) << what;
        // The knob travels direction times radius times handleRange: 0.6 * 200 * 0.5 = 60 units
        // with a range of one half.
        EXPECT_NEAR(knob->anchoredPosition.x, expected.x * 200 * stick->handleRange, 1e-2f) << what;
        EXPECT_NEAR(knob->anchoredPosition.y, expected.y * 200 * stick->handleRange, 1e-2f) << what;
    }

    const Vec2 centre{540, 960};
    VirtualJoystick* stick = nullptr;
    UiRect* knob = nullptr;
};

TEST_F(VirtualJoystickTest, TheVectorIsTheOffsetOverTheRadiusAtMostOneAndZeroInTheDeadZone) {
    struct Case {
        Vec2 offset;  // pixels from the centre
        Vec2 expected;
    };
    // (300, 400) is 500 long and is cut to length one as (0.6, 0.8). An offset of 20 gives 20 /
    // 200 = 0.1, exactly the dead zone, and counts, while 19 does not. Values beyond the dead zone
    // are not rescaled.
    const Case cases[] = {
        {{100, 0}, {0.5f, 0}}, {{0, 200}, {0, 1}},         {{-100, -100}, {-0.5f, -0.5f}},
        {{400, 0}, {1, 0}},    {{300, 400}, {0.6f, 0.8f}},  // full throw keeps the direction
        {{19, 0}, {0, 0}},     {{0, -19.9f}, {0, 0}},       // inside the dead zone
        {{20, 0}, {0.1f, 0}},  {{0, 0}, {0, 0}},
    };
    // One press is held through all the cases, so a stick resting in the dead zone has to come
    // back to life on the next move.
    Down(centre);
    for (const Case& c : cases) {
        Move(centre + c.offset);
        ExpectVector(c.expected, std::to_string(c.offset.x) + "," + std::to_string(c.offset.y));
        EXPECT_LE(glm::length(stick->Direction()), 1.0f + 1e-6f);
    }
    Move(centre + Vec2(150, 0));
    EXPECT_TRUE(stick->IsHeld());
    Up(centre + Vec2(150, 0));
    EXPECT_FALSE(stick->IsHeld());
    ExpectVector({0, 0}, "released");
}

TEST_F(VirtualJoystickTest, PressingOffCentreCountsAtOnceAndTheScreenScaleDoesNotMatter) {
    Screen::SetSize(540, 960);  // half the reference: the stick's radius is 100 pixels now
    Down(centre / 2.0f + Vec2(50, 0));
    ExpectVector({0.5f, 0}, "on press");
    // Dragging outside the stick still steers it.
    Move(centre / 2.0f + Vec2(0, -400));
    ExpectVector({0, -1}, "outside the stick");
    Up(centre / 2.0f);
    ExpectVector({0, 0}, "released");
    // A press beside the stick does nothing.
    Down({10, 10});
    Move({20, 10});
    ExpectVector({0, 0}, "press beside");
    Up({20, 10});
}

TEST_F(VirtualJoystickTest, HoldingIsShapedLikeAPushAndHidingLetsGo) {
    stick->handleRange = 0.5f;
    // (3, 4) has length 5 and is cut to (0.6, 0.8).
    stick->Hold({3, 4});
    ExpectVector({0.6f, 0.8f}, "clamped");
    stick->Hold({0.05f, 0});
    ExpectVector({0, 0}, "dead zone");
    stick->Hold({0, 0.5f});
    ExpectVector({0, 0.5f}, "half up");
    // Infinity divided by its own length is not a number, so the stick has to fall back to zero
    // and not pass that on.
    stick->Hold({std::numeric_limits<float>::infinity(), 0});
    ExpectVector({0, 0}, "not a number");
    // Pushed again first, so that hiding the stick has something to let go of.
    stick->Hold({0, 0.5f});
    stick->sceneObject().SetActive(false);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    stick->sceneObject().SetActive(true);
    stick->Hold({1, 0});
    stick->Release();
    ExpectVector({0, 0}, "released");
}

}  // namespace
}  // namespace peekaboo
