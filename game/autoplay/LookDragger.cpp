#include "game/autoplay/LookDragger.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiGraphic.h"
#include "game/camera/DragEvent.h"

namespace peekaboo {

namespace {

// Where a sweep starts, as fractions of the screen: a third of the way in from the side it
// leaves, just above the middle (clear of the stick below and the timer above).
constexpr float kStartInset = 0.22f;
constexpr float kSweepHeight = 0.56f;
// A sweep stops this close to the screen's edge.
constexpr float kEdgeMargin = 0.06f;

bool OnDragArea(const Vec2& screen) {
    UiGraphic* hit = EventSystem::Get().Raycast(screen);
    return hit && hit->GetComponent<DragEvent>() != nullptr;
}

}  // namespace

float LookDragger::StepPixels(float errorDegrees, float degreesPerPixel) {
    if (!(degreesPerPixel > 0.0f)) return 0.0f;
    return math::Clamp(errorDegrees / degreesPerPixel, -kMaxStepPixels, kMaxStepPixels);
}

bool LookDragger::StartSweep(float yawError) {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    // Turning right drags right, so start on the left.
    const float x = yawError > 0.0f ? width * kStartInset : width * (1.0f - kStartInset);
    const Vec2 start(x, height * kSweepHeight);
    if (!OnDragArea(start)) return false;
    position_ = start;
    Input::InjectPointer(finger_, PointerAction::Down, position_);
    held_ = true;
    return true;
}

void LookDragger::Update(float yawError, float pitchError, float degreesPerPixel, float startThreshold) {
    if (!held_) {
        if (std::fabs(yawError) >= startThreshold || std::fabs(pitchError) >= startThreshold) {
            StartSweep(yawError);
        }
        return;
    }
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    if (std::fabs(yawError) < kSettled && std::fabs(pitchError) < kSettled) {
        Release();
        return;
    }
    // Dragging up looks up: looking further down takes a finger moving down.
    const Vec2 next =
        position_ + Vec2(StepPixels(yawError, degreesPerPixel), -StepPixels(pitchError, degreesPerPixel));
    const float margin = width * kEdgeMargin;
    if (next.x < margin || next.x > width - margin || next.y < margin || next.y > height - margin) {
        Release();
        return;
    }
    position_ = next;
    Input::InjectPointer(finger_, PointerAction::Move, position_);
}

void LookDragger::Release() {
    if (!held_) return;
    Input::InjectPointer(finger_, PointerAction::Up, position_);
    held_ = false;
}

}  // namespace peekaboo
