/*
 * Turns pointer positions, or vectors given to Hold, into one stick vector and moves the knob to
 * match. Presses and drags pass through FollowPointer, which scales them by the stick's radius.
 * Every path, Release included, ends in SetInput, the one place that writes input_.
 */
#include "engine/ui/VirtualJoystick.h"

#include <algorithm>
#include <cmath>

namespace peekaboo {

void VirtualJoystick::Hold(const Vec2& input) {
    held_ = true;
    SetInput(input);
}

void VirtualJoystick::Release() {
    held_ = false;
    SetInput(Vec2(0.0f));
}

void VirtualJoystick::OnPointerDown(const PointerEventData& eventData) {
    held_ = true;
    FollowPointer(eventData.position);
}

void VirtualJoystick::OnDrag(const PointerEventData& eventData) {
    // held_ must already be set by a press or by Hold; after Release, further drags are ignored.
    if (held_) FollowPointer(eventData.position);
}

void VirtualJoystick::OnPointerUp(const PointerEventData& /*eventData*/) {
    Release();
}

// A stick hidden mid-drag gets no release; it must not stay pushed.
void VirtualJoystick::OnDisable() {
    Release();
}

void VirtualJoystick::FollowPointer(const Vec2& screen) {
    const UiRect* area = GetComponent<UiRect>();
    Vec2 local;
    if (!area || !area->ScreenToLocalPoint(screen, local)) return;
    const UiArea box = area->LocalArea();
    const float radius = std::min(box.Size().x, box.Size().y) * 0.5f;
    if (radius <= 0.0f) return;
    // In a 200 by 300 box the radius is 100, so a pointer 50 right of centre gives (0.5, 0).
    SetInput((local - box.Center()) / radius);
}

void VirtualJoystick::SetInput(const Vec2& raw) {
    // An unusable vector (from outside input) reads as a released stick rather than spreading NaN.
    const bool usable = std::isfinite(raw.x) && std::isfinite(raw.y);
    Vec2 v = usable ? raw : Vec2(0.0f);
    const float length = glm::length(v);
    if (length > 1.0f) v /= length;
    // Values past the dead zone are not rescaled: with deadZone 0.2, length 0.19 reads zero and
    // 0.2 stays 0.2.
    if (length < deadZone) v = Vec2(0.0f);
    input_ = v;
    if (UiRect* k = knob.Get()) {
        const UiRect* area = GetComponent<UiRect>();
        const float radius = area ? std::min(area->Size().x, area->Size().y) * 0.5f : 0.0f;
        k->anchoredPosition = v * radius * handleRange;
    }
}

}  // namespace peekaboo
