/*
 * Feeds injected key, pointer, mouse and scroll events to the input layer and checks what its
 * polling calls report frame by frame. An injected event shows only after the following Step(), so
 * the tests go in the order inject, step, expect. Press and release edges and axis motion last for
 * one frame, while held state and mouse position carry over to later frames. The state lives with
 * the fixture's engine, which one test destroys and rebuilds. Key names and the Screen limits are
 * checked at the end without stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class InputTest : public testing::EngineTest {};

// What the three key queries should answer in one frame. The flags are independent: a press and
// release within one frame gives {false, true, true}.
struct KeyFrame {
    bool held;
    bool down;
    bool up;
};

// The frame number only labels a failure, so it has to be kept in line with the Step() calls by
// hand.
void ExpectKey(KeyCode key, KeyFrame expected, int frame) {
    EXPECT_EQ(Input::GetKey(key), expected.held) << "frame " << frame;
    EXPECT_EQ(Input::GetKeyDown(key), expected.down) << "frame " << frame;
    EXPECT_EQ(Input::GetKeyUp(key), expected.up) << "frame " << frame;
}

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
    // Nothing counts before the frame that follows the event.
    Input::InjectKey(KeyCode::Space, true);
    ExpectKey(KeyCode::Space, {false, false, false}, 0);
    Step();
    ExpectKey(KeyCode::Space, {true, true, false}, 1);
    Step();
    ExpectKey(KeyCode::Space, {true, false, false}, 2);
    Input::InjectKey(KeyCode::Space, true);  // a repeat is no new press
    Step();
    ExpectKey(KeyCode::Space, {true, false, false}, 3);
    Input::InjectKey(KeyCode::Space, false);
    Step();
    // In the release frame held is already false while the up edge is true, so the two never
    // overlap here.
    ExpectKey(KeyCode::Space, {false, false, true}, 4);
    Step();
    ExpectKey(KeyCode::Space, {false, false, false}, 5);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

// Both events fall into the same frame. The edges are kept although the key ends up released, so a
// quick tap is not lost; anyKeyDown follows the edge and anyKey the held state.
TEST_F(InputTest, ATapBetweenTwoFramesIsStillSeenDownAndUp) {
    Input::InjectKey(KeyCode::W, true);
    Input::InjectKey(KeyCode::W, false);
    Step();
    ExpectKey(KeyCode::W, {false, true, true}, 1);
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::anyKey());
}

// Injects a press from inside Update and records the frame in which the down edge is read.
// downFrame stays -1 if the edge is never seen.
class KeyReader : public Component {
  public:
    void Update() override {
        // The injection comes before the query in the same Update, so events applied at once would
        // record frame 2 instead of the expected 3.
        if (Time::frameCount == 2) Input::InjectKey(KeyCode::Escape, true);
        if (Input::GetKeyDown(KeyCode::Escape)) downFrame = Time::frameCount;
    }
    int downFrame = -1;
};

TEST_F(InputTest, InputInjectedDuringAFrameCountsForTheNext) {
    auto& reader = Create().AddComponent<KeyReader>();
    Step(4);
    EXPECT_EQ(reader.downFrame, 3);
}

TEST_F(InputTest, MouseAxesAreThisFramesMotion) {
    // This move gets a frame of its own to set the starting position, so the next frame's motion
    // is measured from (100, 100).
    Input::InjectPointer(Input::kMousePointerId, PointerAction::Move, {100, 100});
    Step();
    Input::InjectPointer(Input::kMousePointerId, PointerAction::Move, {130, 90});
    Input::InjectPointer(Input::kMousePointerId, PointerAction::Move, {150, 80});
    Input::InjectMouseMotion({5, 0});
    Input::InjectScroll(-2);
    Step();
    // Pointer moves and raw motion add up: X is (150 - 100) + 5 = 55 and Y is 80 - 100 = -20. The
    // stop at (130, 90) changes nothing, as 30 + 20 is the same 50.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 55 * Input::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -20 * Input::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -2 * Input::kScrollAxisPerNotch);
    EXPECT_EQ(Input::mousePosition(), Vec2(150, 80));
    // A frame without events returns the axes to zero but leaves the position where it was.
    Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(Input::mousePosition(), Vec2(150, 80));
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndIsReportedOnce) {
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // The second read is needed to show that the error is logged once per name and not once per
    // call.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"Horizontal\""));
}

TEST_F(InputTest, AFingerIsAPointerFromPressToTheFrameAfterRelease) {
    Input::InjectPointer(3, PointerAction::Down, {10, 20});
    // Press and move share a frame: pressPosition keeps (10, 20), while delta runs from the press
    // point to (15, 20), giving (5, 0).
    Input::InjectPointer(3, PointerAction::Move, {15, 20});
    Step();
    ASSERT_EQ(Input::Pointers().size(), 1u);
    // This is a copy, so it must be fetched again after each Step() to see the new state.
    PointerState p = Input::Pointers()[0];
    EXPECT_EQ(p.id, 3);
    EXPECT_TRUE(p.held && p.pressedThisFrame && !p.releasedThisFrame);
    EXPECT_EQ(p.pressPosition, Vec2(10, 20));
    EXPECT_EQ(p.position, Vec2(15, 20));
    EXPECT_EQ(p.delta, Vec2(5, 0));
    EXPECT_EQ(Input::touchCount(), 1);

    Step();
    p = Input::Pointers()[0];
    EXPECT_FALSE(p.pressedThisFrame);
    EXPECT_EQ(p.delta, Vec2(0, 0));

    // The release carries its own position, so the last delta is (18 - 15, 22 - 20) = (3, 2). The
    // pointer stays listed for this one frame so that readers can see it lift.
    Input::InjectPointer(3, PointerAction::Up, {18, 22});
    Step();
    p = Input::Pointers()[0];
    EXPECT_TRUE(!p.held && p.releasedThisFrame);
    EXPECT_EQ(p.position, Vec2(18, 22));
    EXPECT_EQ(p.delta, Vec2(3, 2));
    Step();
    EXPECT_TRUE(Input::Pointers().empty());
    // A finger never pressed neither moves nor lifts.
    Input::InjectPointer(4, PointerAction::Move, {1, 1});
    Input::InjectPointer(4, PointerAction::Up, {1, 1});
    Step();
    EXPECT_TRUE(Input::Pointers().empty());
}

TEST_F(InputTest, TheMouseLeftButtonIsThePointerOfTheMouse) {
    Input::InjectPointer(Input::kMousePointerId, PointerAction::Move, {40, 50});
    // The left button opens the mouse pointer at the last moved position. The right button opens
    // none, which is why one pointer is expected, and the mouse does not count as a touch.
    Input::InjectMouseButton(MouseButton::Left, true);
    Input::InjectMouseButton(MouseButton::Right, true);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Right));
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_EQ(Input::Pointers()[0].id, Input::kMousePointerId);
    EXPECT_EQ(Input::Pointers()[0].pressPosition, Vec2(40, 50));
    EXPECT_EQ(Input::touchCount(), 0);

    // The link also works the other way: lifting the mouse pointer releases the left button and
    // leaves the right one held.
    Input::InjectPointer(Input::kMousePointerId, PointerAction::Up, {60, 50});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Right));
    EXPECT_TRUE(Input::Pointers()[0].releasedThisFrame);
    EXPECT_EQ(Input::Pointers()[0].position, Vec2(60, 50));
}

TEST_F(InputTest, PointersBeyondTheCapacityAreDroppedWithAWarning) {
    LogCapture log;
    // The bound is inclusive, so kMaxPointers + 1 presses are sent, one more than fits, and a
    // single warning is expected.
    for (int id = 0; id <= Input::kMaxPointers; ++id)
        Input::InjectPointer(id, PointerAction::Down, {1, 1});
    Step();
    EXPECT_EQ(static_cast<int>(Input::Pointers().size()), Input::kMaxPointers);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingHeld) {
    Input::InjectKey(KeyCode::A, true);
    Input::InjectMouseButton(MouseButton::Middle, true);
    Input::InjectPointer(0, PointerAction::Down, {5, 5});
    Step();
    Input::ReleaseAll();
    // ReleaseAll shows up as ordinary release edges, so it too needs a frame before they can be
    // read.
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Middle));
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_TRUE(Input::Pointers()[0].releasedThisFrame);
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, AFreshWorldStartsWithNothingHeld) {
    Input::InjectKey(KeyCode::D, true);
    Input::SetCursorLocked(true);
    Input::SetCursorVisible(false);
    Step();
    ASSERT_TRUE(Input::GetKey(KeyCode::D));
    EXPECT_TRUE(Input::cursorLocked());
    engine.reset();
    // No World: everything reads idle and injecting is harmless.
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    Input::InjectKey(KeyCode::D, true);
    EngineConfig config;
    config.fixedDt = 0.02f;
    config.consoleLog = false;
    config.dataDir = dataDir;
    engine = std::make_unique<Engine>(config);
    // The press injected while no engine existed must not be carried into the new one, so D still
    // reads as up after a frame.
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_FALSE(Input::cursorLocked());
    EXPECT_TRUE(Input::cursorVisible());
}

TEST_F(InputTest, EveryKeyHasANameThatLeadsBackToIt) {
    // The walk relies on the key codes being contiguous between None and Count. A key without a
    // name, or one sharing its name with another key, fails here.
    for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    EXPECT_EQ(KeyCodeFromName("space"), KeyCode::Space);
    EXPECT_EQ(KeyCodeFromName("up"), KeyCode::UpArrow);
    // Lookup is case sensitive, and an unknown name gives an empty optional rather than
    // KeyCode::None.
    EXPECT_FALSE(KeyCodeFromName("Space").has_value());
    EXPECT_FALSE(KeyCodeFromName("").has_value());
}

TEST(ScreenTest, SizeAndDensityAreSettableAndNeverDegenerate) {
    Screen::SetSize(540, 960);
    Screen::SetDpi(160);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::dpi(), 160.0f);
    // A width or height below 1 becomes 1 and a density of 0 becomes the default, so code dividing
    // by them never meets zero.
    Screen::SetSize(0, -5);
    Screen::SetDpi(0);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    EXPECT_EQ(Screen::dpi(), Screen::kDefaultDpi);
    // Screen settings are static and outlive the test, so they are put back for the tests that
    // follow.
    Screen::Reset();
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
}

}  // namespace
}  // namespace peekaboo
