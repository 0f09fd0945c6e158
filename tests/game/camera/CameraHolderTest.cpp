/*
 * Drives an orbiting camera with injected pointer, button, motion and scroll input, then reads the
 * pose and stored distance it ends up with. Input is injected first and takes effect in the next
 * Step, so each expectation on the view follows a step. SetUp has already stepped once, so a test
 * starts from a camera placed at its start distance from the centre.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/camera/CameraHolder.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class CameraHolderTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();  // 1080 x 1920 at 420 dpi: the corner scale is 2.1
        SceneObject& centre = Create("Centre");
        centre.transform().SetPosition(Vec3(1.0f, 0.0f, 2.0f));
        SceneObject& viewer = Create("Viewer");
        holder = &viewer.AddComponent<CameraHolder>();
        holder->Holder = Ref<SceneObject>(&centre);
        Step();
    }
    void TearDown() override {
        // Screen and Input are reached through static calls, so a changed screen would outlast the
        // fixture object; the reset puts it back before the engine teardown.
        Screen::Reset();
        EngineTest::TearDown();
    }

    Transform& view() { return holder->sceneObject().transform(); }
    Vec3 centre() { return holder->Holder->transform().position(); }

    CameraHolder* holder = nullptr;
};

TEST_F(CameraHolderTest, ClampAngle) {
    struct Case {
        float angle, min, max, expected;
    };
    // An angle beyond a full turn is brought back by one turn before it is clamped: 370 becomes
    // 10, where clamping alone would give 80. The last row pins that to a single turn: -725 + 360
    // = -365, which lies within -400..400 and is kept.
    const Case cases[] = {{10, -20, 80, 10},    {100, -20, 80, 80}, {-30, -20, 80, -20},
                          {-370, -20, 80, -10}, {370, -20, 80, 10}, {-725, -400, 400, -365}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CameraHolder::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST_F(CameraHolderTest, WheelZoomsWithAFloorAppliedBeforeTheWheel) {
    EXPECT_NEAR(math::Distance(view().position(), centre()), 5.0f, 1e-4f) << "placed at the start distance";
    // 2.5 is above the floor of 2, so the floor leaves it alone and the wheel then takes it to
    // 0.5. With no scroll on the following frame, the floor lifts it back to 2.
    holder->currDistance = 2.5f;
    Input::InjectScroll(1.0f);  // 0.1 axis units: 2 units closer
    Step();
    EXPECT_FLOAT_EQ(holder->currDistance, 0.5f) << "below the floor for one frame";
    Step();
    EXPECT_FLOAT_EQ(holder->currDistance, 2.0f);
    EXPECT_NEAR(math::Distance(view().position(), centre()), 2.0f, 1e-4f);
}

TEST_F(CameraHolderTest, DraggingOrbitsAroundTheCentre) {
    // This spot lies outside the top-left corner: y counts from the bottom, so 900 is 1020 px from
    // the top, while the corner reaches down 250 x 2.1 = 525 px.
    Input::InjectPointer(Input::kMousePointerId, PointerAction::Move, Vec2(540.0f, 900.0f));
    Step();  // the pointer's way there is motion too, but no button is held yet
    Input::InjectMouseButton(MouseButton::Right, true);
    Step();
    Input::InjectMouseMotion(Vec2(100.0f, 0.0f));  // 10 axis units: 50 degrees of yaw
    Step();
    EXPECT_NEAR(holder->x, 50.0f, 1e-3f);
    EXPECT_FALSE(Input::cursorVisible());
    EXPECT_TRUE(Input::cursorLocked());
    EXPECT_NEAR(math::Distance(view().position(), centre()), 5.0f, 1e-4f);
    EXPECT_GT(glm::dot(view().forward(), math::Normalized(centre() - view().position())), 0.9999f)
        << "looking at the centre";

    Input::InjectMouseMotion(Vec2(0.0f, -1000.0f));  // far down: the pitch stops at its limit
    Step();
    EXPECT_FLOAT_EQ(holder->y, 80.0f);

    Input::InjectMouseButton(MouseButton::Right, false);
    Step();
    EXPECT_TRUE(Input::cursorVisible());
    EXPECT_FALSE(Input::cursorLocked());
}

TEST_F(CameraHolderTest, TheTopLeftCornerHoldsTheViewButKeepsTheWheel) {
    const Vec3 before = view().position();
    // 300 px from the left and 400 px from the top: inside the corner at 2.1 x (380 x 250).
    Input::InjectPointer(Input::kMousePointerId, PointerAction::Move, Vec2(300.0f, 1920.0f - 400.0f));
    Step();
    Input::InjectMouseButton(MouseButton::Left, true);
    Step();
    Input::InjectMouseMotion(Vec2(100.0f, 50.0f));
    // The opposite direction adds 2 units to the starting 5. The stored distance and the visible
    // pose disagree until the button is let go.
    Input::InjectScroll(-1.0f);
    Step();
    EXPECT_FLOAT_EQ(holder->x, 0.0f);
    EXPECT_FLOAT_EQ(holder->currDistance, 7.0f) << "the wheel still counts";
    EXPECT_EQ(view().position(), before) << "but nothing moves";

    // The pointer has not left the corner. Releasing the button is enough for the view to take up
    // the stored distance.
    Input::InjectMouseButton(MouseButton::Left, false);
    Step();
    EXPECT_NEAR(math::Distance(view().position(), centre()), 7.0f, 1e-4f)
        << "the new distance applies outside";
}

}  // namespace
}  // namespace peekaboo
