#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/math/MathUtil.h"

namespace peekaboo {

enum class KeyCode {
    None,
    Space,
    Escape,
    Return,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// Lower-case names: "space", "escape", "return", "tab", "backspace", "leftshift", "rightshift",
// "leftcontrol", "rightcontrol", "up", "down", "left", "right", "a".."z", "0".."9", "f1".."f12".
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

enum class PointerAction { Down, Move, Up };

// One finger, or the mouse while its left button is held. Touches have ids from 0; the mouse is
// Input::kMousePointerId.
struct PointerState {
    int id = 0;
    Vec2 position{0.0f};       // screen pixels, origin bottom-left, y up
    Vec2 delta{0.0f};          // moved this frame
    Vec2 pressPosition{0.0f};  // where it went down
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

// What the game asks of the keyboard, mouse and touch screen. Devices (the SDL window) and the
// automation protocol deliver input through the Inject calls between frames, as events; each frame
// starts by applying what arrived, so "down this frame" and "up this frame" hold for exactly the
// frame that follows the event. Input injected during a frame counts for the next one.
//
// The state belongs to the current World (a fresh World starts with nothing held). Without a World
// every query reads as idle and injections are dropped.
class Input {
  public:
    static constexpr int kMousePointerId = -1;
    static constexpr int kMaxPointers = 11;  // ten fingers and the mouse
    // Axis units per pixel of mouse motion, and per notch of the wheel.
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kScrollAxisPerNotch = 0.1f;

    // Keyboard.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button held, or pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();

    // "Mouse X", "Mouse Y" (motion this frame, right and up positive) and "Mouse ScrollWheel"
    // (away from the user positive). Any other name is an error in the log and reads 0.
    static float GetAxis(std::string_view name);

    // Mouse buttons and the pointer position in pixels (origin bottom-left, y up).
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    static bool GetMouseButton(int button) { return GetMouseButton(static_cast<MouseButton>(button)); }
    static bool GetMouseButtonDown(int button) {
        return GetMouseButtonDown(static_cast<MouseButton>(button));
    }
    static bool GetMouseButtonUp(int button) { return GetMouseButtonUp(static_cast<MouseButton>(button)); }
    static Vec2 mousePosition();

    // Touches and the mouse's left button as pointers: every pointer held this frame or released
    // this frame, in the order they went down.
    static std::span<const PointerState> Pointers();
    static int touchCount();  // fingers only

    // The cursor; the window shows, hides and captures it accordingly.
    static void SetCursorVisible(bool visible);
    static bool cursorVisible();
    static void SetCursorLocked(bool locked);
    static bool cursorLocked();

    // Injection, exactly as a device reports it.
    static void InjectKey(KeyCode key, bool down);
    static void InjectMouseButton(MouseButton button, bool down);
    // Pointer kMousePointerId moves the mouse (Down/Up press and release its left button, Move
    // moves it even with no button held, and feeds "Mouse X/Y"); ids from 0 are fingers; other
    // ids are ignored.
    static void InjectPointer(int id, PointerAction action, Vec2 position);
    // Relative motion in pixels, right and up positive, without moving the pointer (as a locked
    // cursor reports it).
    static void InjectMouseMotion(Vec2 delta);
    static void InjectScroll(float notches);
    // Lets go of everything held (focus lost, app paused): releases arrive next frame.
    static void ReleaseAll();
};

}  // namespace peekaboo
