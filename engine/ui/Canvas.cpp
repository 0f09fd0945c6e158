#include "engine/ui/Canvas.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"

namespace peekaboo {

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blending in log space makes a half match the geometric mean of the two scales, so a screen
    // twice as wide and half as tall as the reference keeps scale 1.
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    const float match = math::Clamp01(matchWidthOrHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::Size() const {
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / ScaleFactor();
}

Mat4 Canvas::LocalToScreenMatrix() const {
    const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const float scale = ScaleFactor();
    // The canvas rectangle's lower-left corner is the screen's.
    return glm::scale(glm::translate(Mat4(1.0f), Vec3(pivot * screen, 0.0f)), Vec3(scale, scale, 1.0f));
}

void Canvas::OnEnable() {
    EventSystem::Get().Register(*this);
}

void Canvas::OnDisable() {
    if (World* world = World::Current()) {
        if (EventSystem* events = world->FindSystem<EventSystem>()) events->Unregister(*this);
    }
}

}  // namespace peekaboo
