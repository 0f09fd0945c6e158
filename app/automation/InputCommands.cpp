/*
 * Turns automation commands into input for the game. Pointer and key events are injected at once,
 * while button presses, the held stick and key releases wait in a shared HeldInput for the frame
 * hooks. The hooks run at the start of each stepped frame, first keys and stick, then presses. A
 * drag is different: it steps the frames itself, so it is finished when its reply is sent.
 */
#include "app/automation/InputCommands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/automation/AutomationServer.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/VirtualJoystick.h"

namespace peekaboo {

namespace {

// Automation drives one finger; the game sees it as a touch.
constexpr int kFinger = 0;

// State shared by the handlers and hooks, each of which holds a shared pointer to it. The stick
// value lasts until a zero vector clears it; presses are used up by one frame, and a key passes
// through both lists.
struct HeldInput {
    std::optional<Vec2> stick;
    std::vector<std::string> presses;
    std::vector<KeyCode> keysPressed;    // down in the next frame
    std::vector<KeyCode> keysToRelease;  // up in the frame after
};

}  // namespace

// Tests only the centre of the button, so a panel over one corner does not count as covering it. A
// button without a rectangle, or a centre where the raycast finds nothing, passes.
bool IsButtonReachable(UiButton& button) {
    if (!button.IsPressable()) return false;
    UiRect* rect = button.GetComponent<UiRect>();
    if (!rect) return true;
    UiGraphic* hit = EventSystem::Get().Raycast(rect->ScreenArea().Center());
    if (!hit) return true;
    const Transform& buttonTransform = button.transform();
    // A graphic below the button in the hierarchy, such as its label, may be the one hit and does
    // not block it.
    return hit->transform().IsChildOf(buttonTransform);
}

void RegisterInputCommands(AutomationServer& server) {
    auto held = std::make_shared<HeldInput>();

    server.AddFrameHook([held] {
        for (KeyCode key : held->keysToRelease)
            Input::InjectKey(key, false);
        // Moves a key on by one frame. After a key command the first step finds it in keysPressed
        // and puts it here, so that frame sees it down; the second step's hook releases it.
        held->keysToRelease = std::move(held->keysPressed);
        // A moved-from vector has no promised contents, so it is emptied explicitly.
        held->keysPressed.clear();
        if (held->stick) {
            // Looked up again each frame, so a joystick that appears after the command still
            // receives the held value.
            if (auto* stick = World::Get().FindObjectOfType<VirtualJoystick>()) stick->Hold(*held->stick);
        }
    });

    server.Register("press", [held](CommandArgs& args, AutomationServer::Reply&) {
        auto id = args.String("button");
        if (!id) return;
        UiButton* button = UiButton::Find(*id);
        if (!button) {
            args.Fail("no button \"" + *id + "\"");
            return;
        }
        // Refused while queueing, so the client learns in the reply to this command that the
        // button is covered or disabled.
        if (!IsButtonReachable(*button)) {
            args.Fail("button \"" + *id + "\" is not pressable now");
            return;
        }
        held->presses.push_back(*id);
    });
    // Queued presses run at the start of the next frame, after the held inputs.
    server.AddFrameHook([held] {
        // Taken out of the shared list before any click runs, so each press is used once.
        auto presses = std::move(held->presses);
        held->presses.clear();
        for (const auto& id : presses) {
            // Found again by its id, since the button may have gone since the command; a missing
            // one is skipped.
            if (UiButton* button = UiButton::Find(id)) button->Click();
        }
    });

    server.Register("joystick", [held](CommandArgs& args, AutomationServer::Reply&) {
        auto x = args.Float("x");
        auto y = args.Float("y");
        if (!x || !y) return;
        // Scaled down first, so a long vector's length does not overflow before the clamp.
        const float longest = std::max(std::abs(*x), std::abs(*y));
        // For (3, 4) the longest side is 4, giving (0.75, 1) with length 1.25, which the clamp
        // turns into (0.6, 0.8). A vector such as (0.3, 0.4) passes unchanged.
        Vec2 v = longest > 1.0f ? Vec2(*x, *y) / longest : Vec2(*x, *y);
        v = math::ClampMagnitude(v, 1.0f);
        auto* stick = World::Get().FindObjectOfType<VirtualJoystick>();
        // A zero vector ends the hold instead of holding the centre, so the hook stops touching
        // the joystick.
        if (v == Vec2(0.0f)) {
            held->stick.reset();
            if (stick) stick->Release();
            return;
        }
        held->stick = v;
        if (stick) stick->Hold(v);
    });

    server.Register("pointer", [](CommandArgs& args, AutomationServer::Reply&) {
        auto action = args.String("action");
        auto position = args.Vector2("position");
        if (!action || !position) return;
        if (*action == "down") {
            Input::InjectPointer(kFinger, PointerAction::Down, *position);
        } else if (*action == "move") {
            Input::InjectPointer(kFinger, PointerAction::Move, *position);
        } else if (*action == "up") {
            Input::InjectPointer(kFinger, PointerAction::Up, *position);
        } else {
            args.Fail("field \"action\" must be \"down\", \"move\" or \"up\"");
        }
    });

    // Takes two frames more than asked, one for the press and one for the release: with 4 frames
    // the finger moves at 0.25, 0.5, 0.75 and 1 of the way, and 6 frames pass. StepFrame also runs
    // the hooks, so a held stick and queued presses act during the drag.
    server.Register("drag", [&server](CommandArgs& args, AutomationServer::Reply& reply) {
        auto from = args.Vector2("from");
        auto to = args.Vector2("to");
        auto frames = args.Int("frames", 1);
        if (!from || !to || !frames) return;
        if (*frames > 100000) {
            args.Fail("field \"frames\" is too large");
            return;
        }
        Input::InjectPointer(kFinger, PointerAction::Down, *from);
        server.StepFrame();
        for (int i = 1; i <= *frames; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(*frames);
            Input::InjectPointer(kFinger, PointerAction::Move, *from + (*to - *from) * t);
            server.StepFrame();
        }
        Input::InjectPointer(kFinger, PointerAction::Up, *to);
        server.StepFrame();
        reply["frame"] = Time::frameCount;
    });

    server.Register("key", [held](CommandArgs& args, AutomationServer::Reply&) {
        auto name = args.String("key");
        if (!name) return;
        auto key = KeyCodeFromName(*name);
        if (!key) {
            args.Fail("unknown key \"" + *name + "\"");
            return;
        }
        Input::InjectKey(*key, true);
        held->keysPressed.push_back(*key);
    });
}

}  // namespace peekaboo
