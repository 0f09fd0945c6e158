/*
 * Turns queued input events into per-frame state that game code polls. The Inject functions check
 * their arguments and append to the current World's queue; when the next frame begins, BeginFrame
 * clears what lasted one frame and applies the queue in order, so answers stay the same between
 * two frame starts. The left mouse button doubles as a pointer, which lets mouse and touch be read
 * through one list. Without a current World, events are dropped and queries return neutral values.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace peekaboo {

namespace {

// Counts None as well, so a KeyCode value can index the per-key arrays directly.
constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
constexpr int kButtonCount = 3;

struct KeyName {
    KeyCode key;
    std::string_view name;
};

constexpr std::array kKeyNames{
    KeyName{KeyCode::Space, "space"},
    KeyName{KeyCode::Escape, "escape"},
    KeyName{KeyCode::Return, "return"},
    KeyName{KeyCode::Tab, "tab"},
    KeyName{KeyCode::Backspace, "backspace"},
    KeyName{KeyCode::LeftShift, "leftshift"},
    KeyName{KeyCode::RightShift, "rightshift"},
    KeyName{KeyCode::LeftControl, "leftcontrol"},
    KeyName{KeyCode::RightControl, "rightcontrol"},
    KeyName{KeyCode::UpArrow, "up"},
    KeyName{KeyCode::DownArrow, "down"},
    KeyName{KeyCode::LeftArrow, "left"},
    KeyName{KeyCode::RightArrow, "right"},
    KeyName{KeyCode::A, "a"},
    KeyName{KeyCode::B, "b"},
    KeyName{KeyCode::C, "c"},
    KeyName{KeyCode::D, "d"},
    KeyName{KeyCode::E, "e"},
    KeyName{KeyCode::F, "f"},
    KeyName{KeyCode::G, "g"},
    KeyName{KeyCode::H, "h"},
    KeyName{KeyCode::I, "i"},
    KeyName{KeyCode::J, "j"},
    KeyName{KeyCode::K, "k"},
    KeyName{KeyCode::L, "l"},
    KeyName{KeyCode::M, "m"},
    KeyName{KeyCode::N, "n"},
    KeyName{KeyCode::O, "o"},
    KeyName{KeyCode::P, "p"},
    KeyName{KeyCode::Q, "q"},
    KeyName{KeyCode::R, "r"},
    KeyName{KeyCode::S, "s"},
    KeyName{KeyCode::T, "t"},
    KeyName{KeyCode::U, "u"},
    KeyName{KeyCode::V, "v"},
    KeyName{KeyCode::W, "w"},
    KeyName{KeyCode::X, "x"},
    KeyName{KeyCode::Y, "y"},
    KeyName{KeyCode::Z, "z"},
    KeyName{KeyCode::Alpha0, "0"},
    KeyName{KeyCode::Alpha1, "1"},
    KeyName{KeyCode::Alpha2, "2"},
    KeyName{KeyCode::Alpha3, "3"},
    KeyName{KeyCode::Alpha4, "4"},
    KeyName{KeyCode::Alpha5, "5"},
    KeyName{KeyCode::Alpha6, "6"},
    KeyName{KeyCode::Alpha7, "7"},
    KeyName{KeyCode::Alpha8, "8"},
    KeyName{KeyCode::Alpha9, "9"},
    KeyName{KeyCode::F1, "f1"},
    KeyName{KeyCode::F2, "f2"},
    KeyName{KeyCode::F3, "f3"},
    KeyName{KeyCode::F4, "f4"},
    KeyName{KeyCode::F5, "f5"},
    KeyName{KeyCode::F6, "f6"},
    KeyName{KeyCode::F7, "f7"},
    KeyName{KeyCode::F8, "f8"},
    KeyName{KeyCode::F9, "f9"},
    KeyName{KeyCode::F10, "f10"},
    KeyName{KeyCode::F11, "f11"},
    KeyName{KeyCode::F12, "f12"},
};
// Count takes in None, which has no entry, hence the minus one. The order of the table is free,
// since both lookups scan it.
static_assert(kKeyNames.size() == static_cast<size_t>(kKeyCount) - 1, "every key has a name");

// Guards the array accesses: None and Count are both refused, as is a value cast from outside the
// enum's range.
bool ValidKey(KeyCode key) {
    return key > KeyCode::None && key < KeyCode::Count;
}
bool ValidButton(MouseButton button) {
    const int b = static_cast<int>(button);
    return b >= 0 && b < kButtonCount;
}

// One flat record for every kind of event. Key and MouseButton use code and down; Pointer uses
// code, action and value; Motion uses value; Scroll uses only value.x; ReleaseAll uses none of
// them.
struct InputEvent {
    enum class Kind { Key, MouseButton, Pointer, Motion, Scroll, ReleaseAll };
    Kind kind = Kind::Key;
    int code = 0;  // key, button or pointer id
    bool down = false;
    PointerAction action = PointerAction::Down;
    Vec2 value{0.0f};
};

// The input state of one World. Events wait in `pending` until the next frame begins; the queue
// keeps its capacity, so steady input allocates nothing.
class InputSystem : public EngineSystem {
  public:
    InputSystem() { pending.reserve(64); }

    // The order matters: last frame's edges, motion and released pointers must go before the queue
    // is applied, or they would be seen twice or wipe out the new ones.
    void BeginFrame() override {
        keyDown.fill(false);
        keyUp.fill(false);
        buttonDown.fill(false);
        buttonUp.fill(false);
        motion = Vec2(0.0f);
        scroll = 0.0f;
        // A pointer released last frame has been seen once; it goes now.
        const auto end = std::remove_if(pointers.begin(), pointers.begin() + pointerCount,
                                        [](const PointerState& p) { return !p.held; });
        // remove_if closes the gaps and keeps the order: held, released, held leaves the two held
        // ones in front and a count of 2.
        pointerCount = static_cast<int>(end - pointers.begin());
        for (int i = 0; i < pointerCount; ++i) {
            // releasedThisFrame needs no reset, because pointers that were released have just been
            // removed.
            pointers[i].pressedThisFrame = false;
            pointers[i].delta = Vec2(0.0f);
        }
        // Apply must not queue anything, since growing the vector would invalidate this loop.
        for (const InputEvent& e : pending)
            Apply(e);
        pending.clear();
    }

    void Apply(const InputEvent& e) {
        switch (e.kind) {
            case InputEvent::Kind::Key: {
                const int k = e.code;
                // Only a change of state sets an edge, so repeated down events from a held key do
                // nothing. A press and release in one batch leave keyDown and keyUp both set with
                // keyHeld false, so a quick tap is still seen.
                if (e.down && !keyHeld[k]) {
                    keyHeld[k] = true;
                    keyDown[k] = true;
                } else if (!e.down && keyHeld[k]) {
                    keyHeld[k] = false;
                    keyUp[k] = true;
                }
                break;
            }
            case InputEvent::Kind::MouseButton:
                SetButton(e.code, e.down);
                break;
            case InputEvent::Kind::Pointer:
                ApplyPointer(e.code, e.action, e.value);
                break;
            case InputEvent::Kind::Motion:
                // Adds to the frame's motion without moving mousePosition, unlike MoveMouse, which
                // changes both.
                motion += e.value;
                break;
            case InputEvent::Kind::Scroll:
                scroll += e.value.x;
                break;
            case InputEvent::Kind::ReleaseAll:
                for (int k = 0; k < kKeyCount; ++k) {
                    // Calls Apply directly instead of queueing, so the key goes up in this same
                    // frame and gets its keyUp edge.
                    if (keyHeld[k]) Apply(InputEvent{InputEvent::Kind::Key, k, false, {}, {}});
                }
                for (int b = 0; b < kButtonCount; ++b)
                    SetButton(b, false);
                // The mouse pointer was already let go by SetButton above; this ends the remaining
                // ones where they last were.
                for (int i = 0; i < pointerCount; ++i) {
                    if (pointers[i].held) Release(pointers[i], pointers[i].position);
                }
                break;
        }
    }

    void SetButton(int b, bool down) {
        // The same press may arrive both as a button event and as a mouse pointer event; the
        // second finds the state already set and does nothing.
        if (down == buttonHeld[b]) return;
        buttonHeld[b] = down;
        (down ? buttonDown : buttonUp)[b] = true;
        // Only the left button drives the mouse pointer, which is therefore in the list while that
        // button is held and for the frame of its release.
        if (b != static_cast<int>(MouseButton::Left)) return;
        if (down) {
            Press(Input::kMousePointerId, mousePosition);
        } else if (PointerState* p = FindPointer(Input::kMousePointerId); p && p->held) {
            Release(*p, mousePosition);
        }
    }

    void ApplyPointer(int id, PointerAction action, Vec2 position) {
        if (id == Input::kMousePointerId) {
            // Moves first, so that a press or release made below uses the new position.
            MoveMouse(position);
            if (action == PointerAction::Down) SetButton(static_cast<int>(MouseButton::Left), true);
            if (action == PointerAction::Up) SetButton(static_cast<int>(MouseButton::Left), false);
            return;
        }
        PointerState* p = FindPointer(id);
        const bool held = p && p->held;
        switch (action) {
            case PointerAction::Down:
                // A second Down for a pointer already held counts as a move, which keeps its
                // original pressPosition.
                if (held) {
                    MovePointer(*p, position);
                } else {
                    Press(id, position);
                }
                break;
            case PointerAction::Move:
                // Moves and releases of a pointer that is not held are ignored, such as one that
                // found no free slot.
                if (held) MovePointer(*p, position);
                break;
            case PointerAction::Up:
                if (held) Release(*p, position);
                break;
        }
    }

    void MoveMouse(Vec2 position) {
        // Successive moves add up: from (10, 10) to (14, 10) to (20, 12) gives a motion of (10,
        // 2).
        motion += position - mousePosition;
        mousePosition = position;
        if (PointerState* p = FindPointer(Input::kMousePointerId); p && p->held) MovePointer(*p, position);
    }

    void Press(int id, Vec2 position) {
        // A pointer released earlier in this frame still has its slot, so pressing the same id
        // again reuses it rather than adding a duplicate.
        PointerState* p = FindPointer(id);
        if (!p) {
            if (pointerCount == Input::kMaxPointers) {
                Log::Warning("Input: more than {} pointers at once; pointer {} is ignored",
                             Input::kMaxPointers, id);
                return;
            }
            // The slot may hold leftovers from a pointer that was removed, so it is reset before
            // use.
            p = &pointers[pointerCount++];
            *p = PointerState{};
            p->id = id;
        }
        p->position = position;
        p->pressPosition = position;
        p->delta = Vec2(0.0f);
        p->held = true;
        p->pressedThisFrame = true;
        p->releasedThisFrame = false;
    }

    static void MovePointer(PointerState& p, Vec2 position) {
        p.delta += position - p.position;
        p.position = position;
    }

    // Takes the final movement into delta, then leaves the entry in the list so that game code can
    // see the release for one frame.
    static void Release(PointerState& p, Vec2 position) {
        MovePointer(p, position);
        p.held = false;
        p.releasedThisFrame = true;
    }

    // Searches only the first pointerCount entries; those beyond are stale. The pointer found may
    // be one already released this frame, so callers check held.
    PointerState* FindPointer(int id) {
        for (int i = 0; i < pointerCount; ++i) {
            if (pointers[i].id == id) return &pointers[i];
        }
        return nullptr;
    }

    std::vector<InputEvent> pending;
    std::array<bool, kKeyCount> keyHeld{};
    std::array<bool, kKeyCount> keyDown{};
    std::array<bool, kKeyCount> keyUp{};
    std::array<bool, kButtonCount> buttonHeld{};
    std::array<bool, kButtonCount> buttonDown{};
    std::array<bool, kButtonCount> buttonUp{};
    Vec2 mousePosition{0.0f};
    Vec2 motion{0.0f};
    float scroll = 0.0f;
    std::array<PointerState, Input::kMaxPointers> pointers{};
    int pointerCount = 0;
    bool cursorVisible = true;
    bool cursorLocked = false;
    // Axis names already reported by GetAxis; kept for the life of this system.
    std::vector<std::string> unknownAxes;
};

// Null when there is no current World, so each caller must check the result.
InputSystem* System() {
    World* world = World::Current();
    return world ? &world->GetSystem<InputSystem>() : nullptr;
}

void Queue(const InputEvent& e) {
    if (InputSystem* s = System()) s->pending.push_back(e);
}

}  // namespace

// The match is exact and case-sensitive: "space" is found, "Space" is not.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (const KeyName& k : kKeyNames) {
        if (k.name == name) return k.key;
    }
    return std::nullopt;
}

// None and values outside the table give "none", which KeyCodeFromName does not accept back.
std::string_view KeyCodeName(KeyCode key) {
    for (const KeyName& k : kKeyNames) {
        if (k.key == key) return k.name;
    }
    return "none";
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* s = System();
    return s && ValidKey(key) && s->keyHeld[static_cast<int>(key)];
}

// True for the whole frame in which the press was applied, even if the key went up again in that
// frame.
bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* s = System();
    return s && ValidKey(key) && s->keyDown[static_cast<int>(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* s = System();
    return s && ValidKey(key) && s->keyUp[static_cast<int>(key)];
}

// Covers mouse buttons as well as keys, but not touches.
bool Input::anyKey() {
    const InputSystem* s = System();
    if (!s) return false;
    const auto held = [](bool b) { return b; };
    return std::any_of(s->keyHeld.begin(), s->keyHeld.end(), held) ||
           std::any_of(s->buttonHeld.begin(), s->buttonHeld.end(), held);
}

bool Input::anyKeyDown() {
    const InputSystem* s = System();
    if (!s) return false;
    const auto down = [](bool b) { return b; };
    return std::any_of(s->keyDown.begin(), s->keyDown.end(), down) ||
           std::any_of(s->buttonDown.begin(), s->buttonDown.end(), down);
}

// Motion and scroll are the frame's totals, scaled here and not by time; reading them does not use
// them up.
float Input::GetAxis(std::string_view name) {
    InputSystem* s = System();
    if (!s) return 0.0f;
    if (name == "Mouse X") return s->motion.x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return s->motion.y * kMouseAxisPerPixel;
    if (name == "Mouse ScrollWheel") return s->scroll * kScrollAxisPerNotch;
    // Asked every frame by a typo; one line is enough.
    if (std::find(s->unknownAxes.begin(), s->unknownAxes.end(), name) == s->unknownAxes.end()) {
        // Stores its own copy of the name, because the caller's view may not outlast the call.
        s->unknownAxes.emplace_back(name);
        Log::Error("Input axis \"{}\" is not set up", name);
    }
    return 0.0f;
}

bool Input::GetMouseButton(MouseButton button) {
    const InputSystem* s = System();
    return s && ValidButton(button) && s->buttonHeld[static_cast<int>(button)];
}

bool Input::GetMouseButtonDown(MouseButton button) {
    const InputSystem* s = System();
    return s && ValidButton(button) && s->buttonDown[static_cast<int>(button)];
}

bool Input::GetMouseButtonUp(MouseButton button) {
    const InputSystem* s = System();
    return s && ValidButton(button) && s->buttonUp[static_cast<int>(button)];
}

Vec2 Input::mousePosition() {
    const InputSystem* s = System();
    return s ? s->mousePosition : Vec2(0.0f);
}

// A view into the live array, not a copy: the next BeginFrame changes what it shows. It includes
// pointers released this frame, so check held.
std::span<const PointerState> Input::Pointers() {
    const InputSystem* s = System();
    if (!s) return {};
    return std::span<const PointerState>(s->pointers.data(), static_cast<size_t>(s->pointerCount));
}

// Counts pointers with an id of zero or more, including a touch that was released this frame.
int Input::touchCount() {
    int n = 0;
    for (const PointerState& p : Pointers())
        n += p.id >= 0 ? 1 : 0;
    return n;
}

void Input::SetCursorVisible(bool visible) {
    if (InputSystem* s = System()) s->cursorVisible = visible;
}

// Without a World the cursor counts as visible, matching the default of a new InputSystem.
bool Input::cursorVisible() {
    const InputSystem* s = System();
    return !s || s->cursorVisible;
}

void Input::SetCursorLocked(bool locked) {
    if (InputSystem* s = System()) s->cursorLocked = locked;
}

bool Input::cursorLocked() {
    const InputSystem* s = System();
    return s && s->cursorLocked;
}

void Input::InjectKey(KeyCode key, bool down) {
    // Apply indexes the arrays with the code unchecked, so a bad key has to be stopped here.
    if (!ValidKey(key)) return;
    Queue(InputEvent{InputEvent::Kind::Key, static_cast<int>(key), down, {}, {}});
}

void Input::InjectMouseButton(MouseButton button, bool down) {
    if (!ValidButton(button)) return;
    Queue(InputEvent{InputEvent::Kind::MouseButton, static_cast<int>(button), down, {}, {}});
}

void Input::InjectPointer(int id, PointerAction action, Vec2 position) {
    // kMousePointerId is the lowest id accepted.
    if (id < kMousePointerId) return;
    Queue(InputEvent{InputEvent::Kind::Pointer, id, false, action, position});
}

void Input::InjectMouseMotion(Vec2 delta) {
    Queue(InputEvent{InputEvent::Kind::Motion, 0, false, {}, delta});
}

void Input::InjectScroll(float notches) {
    // The notch count travels in value.x, where Apply reads it.
    Queue(InputEvent{InputEvent::Kind::Scroll, 0, false, {}, Vec2(notches, 0.0f)});
}

// Goes through the queue like other events, so presses injected before it are released too, while
// those injected after it stay held.
void Input::ReleaseAll() {
    Queue(InputEvent{InputEvent::Kind::ReleaseAll, 0, false, {}, {}});
}

}  // namespace peekaboo
