/*
 * Turns held movement keys into a push on one VirtualJoystick each frame, remembering that stick
 * so that only a stick pushed from here is released.
 */
#include "engine/ui/KeyboardStick.h"

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/VirtualJoystick.h"

namespace peekaboo {

void KeyboardStick::Install() {
    World::Get().GetSystem<KeyboardStick>();
}

void KeyboardStick::EarlyUpdate() {
    const auto held = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; };
    const Vec2 push{held(KeyCode::D, KeyCode::RightArrow) - held(KeyCode::A, KeyCode::LeftArrow),
                    held(KeyCode::W, KeyCode::UpArrow) - held(KeyCode::S, KeyCode::DownArrow)};
    // Opposite keys cancel: A with D gives 0 and lets go. Returning here also keeps a zero vector
    // from normalize, which would divide by zero.
    if (push == Vec2{0.0f}) {
        if (pushed_) pushed_->Release();
        pushed_.Reset();
        return;
    }
    if (!pushed_) pushed_ = World::Get().FindObjectOfType<VirtualJoystick>();
    if (pushed_) pushed_->Hold(glm::normalize(push));
}

}  // namespace peekaboo
