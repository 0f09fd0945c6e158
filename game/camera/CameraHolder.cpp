/*
 * Orbits the camera around Holder at a distance set by the wheel. LateUpdate turns mouse movement
 * into yaw (x) and pitch (y), and Place derives the whole pose from these angles and currDistance.
 * Dragging places the camera every frame; otherwise it is placed only when the distance has
 * changed.
 */
#include "game/camera/CameraHolder.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace peekaboo {

// Corrects by one full turn at most, then clamps: with limits of -20 and 80, 370 becomes 10, while
// 300 is not wrapped and ends at 80.
float CameraHolder::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void CameraHolder::Start() {
    // Taking over the current angles lets the first drag continue from the view set in the scene.
    const Vec3 euler = transform().eulerAngles();
    x = euler.y;
    y = euler.x;
}

// Callers check Holder first. The offset is turned with the view, so Holder stays in the centre at
// any angle.
void CameraHolder::Place() {
    const Quat rotation = math::Euler(y, x, 0.0f);
    const Vec3 position = Holder->transform().position() + rotation * Vec3(0.0f, 0.0f, -currDistance);
    transform().SetRotation(rotation);
    transform().SetPosition(position);
}

void CameraHolder::LateUpdate() {
    if (currDistance < kMinDistance) currDistance = kMinDistance;
    currDistance += Input::GetAxis("Mouse ScrollWheel") * kWheelFactor;

    if (Holder && (Input::GetMouseButton(MouseButton::Left) || Input::GetMouseButton(MouseButton::Right))) {
        const float dpi = Screen::dpi();
        // At 400 dpi the reserved corner grows to 760 by 500 pixels; below 200 dpi it does not
        // shrink.
        const float scale = dpi < kReferenceDpi ? 1.0f : dpi / kReferenceDpi;
        const Vec2 pointer = Input::mousePosition();
        if (pointer.x < kCornerWidth * scale &&
            static_cast<float>(Screen::height()) - pointer.y < kCornerHeight * scale) {
            // This also skips the zoom step below, but prevDistance still differs then, so a later
            // frame catches up.
            return;
        }
        Input::SetCursorVisible(false);
        Input::SetCursorLocked(true);
        x += Input::GetAxis("Mouse X") * xRotate * kAxisStep;
        y -= Input::GetAxis("Mouse Y") * yRotate * kAxisStep;
        y = ClampAngle(y, yMinLimit, yMaxLimit);
        Place();
    } else {
        Input::SetCursorVisible(true);
        Input::SetCursorLocked(false);
    }

    if (prevDistance != currDistance && Holder) {
        prevDistance = currDistance;
        Place();
    }
}

}  // namespace peekaboo
