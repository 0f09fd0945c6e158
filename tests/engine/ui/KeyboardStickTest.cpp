/*
 * Checks that held keys drive the on-screen stick at full throw, and that the keyboard leaves a
 * finger's hold alone while no key is down. The fixture makes the stick first and then installs
 * the keyboard control. Key injects one change and steps a frame, so a key counts as held until
 * its release is injected.
 */
#include "engine/ui/KeyboardStick.h"

#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/VirtualJoystick.h"

namespace peekaboo {
namespace {

class KeyboardStickTest : public testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& background = AddImage(root(), "stick", {340, 760}, {740, 1160});
        stick = &background.sceneObject().AddComponent<VirtualJoystick>();
        KeyboardStick::Install();
    }
    void Key(KeyCode key, bool down) {
        Input::InjectKey(key, down);
        Step();
    }
    VirtualJoystick* stick = nullptr;
};

TEST_F(KeyboardStickTest, HeldKeysPushTheStickAtFullThrow) {
    struct Case {
        KeyCode key;
        Vec2 expected;
    };
    for (const Case& c : {Case{KeyCode::W, {0, 1}}, Case{KeyCode::DownArrow, {0, -1}},
                          Case{KeyCode::A, {-1, 0}}, Case{KeyCode::RightArrow, {1, 0}}}) {
        Key(c.key, true);
        EXPECT_TRUE(stick->IsHeld());
        EXPECT_NEAR(stick->Direction().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(stick->Direction().y, c.expected.y, 1e-5f);
        Key(c.key, false);
        EXPECT_FALSE(stick->IsHeld());
        EXPECT_EQ(stick->Direction(), Vec2(0.0f));
    }
    // No key is released from here on. Up and right together give a vector of length one, 1 /
    // sqrt(2) = 0.7071 on each axis, and A then joins them, leaving only up.
    Key(KeyCode::W, true);
    Key(KeyCode::D, true);
    EXPECT_NEAR(stick->Direction().x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(stick->Direction().y, 0.70710678f, 1e-5f);
    Key(KeyCode::A, true);  // left and right cancel
    EXPECT_NEAR(stick->Direction().x, 0.0f, 1e-5f);
    EXPECT_NEAR(stick->Direction().y, 1.0f, 1e-5f);
}

TEST_F(KeyboardStickTest, AStickHeldByAFingerIsLeftAloneWithoutKeys) {
    // 100 pixels right of the centre with a radius of 200 gives 0.5, which the idle frames must
    // not reset.
    Down({540 + 100, 960});
    ASSERT_TRUE(stick->IsHeld());
    Step(3);
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_NEAR(stick->Direction().x, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace peekaboo
