/*
 * Turns the object's transform and the lens fields into view and projection matrices, computed
 * afresh on each call. World points pass through both to viewport and then screen coordinates,
 * while ViewportToWorldPoint goes back using the field of view directly. Enabling a camera adds it
 * to the render system, whose list main() searches.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"

namespace peekaboo {

float Camera::aspect() const {
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    const int h = pixelHeight();
    // A height of zero or less gives 1 instead of a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}

int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag) {
    replacementShader_ = std::move(shader);
    replacementTag_ = std::move(tag);
}

void Camera::ResetReplacementShader() {
    replacementShader_.reset();
    replacementTag_.clear();
}

Mat4 Camera::worldToCameraMatrix() const {
    const Vec3 eye = transform().position() + transform().rotation() * viewOffset;
    return glm::inverse(math::TRS(eye, transform().rotation(), Vec3{1.0f}));
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 view = worldToCameraMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * view;
    // With this projection w equals camera-space z, so a point level with the eye cannot be
    // divided and reads as the view's centre.
    if (clip.w == 0.0f) return Vec3{0.5f, 0.5f, view.z};
    // Behind the camera w is negative, which mirrors x and y, so check z before using them.
    return Vec3{clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return Vec3{v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    // Half the view's height at that distance: 60 degrees at z = 10 gives about 5.77, so viewport
    // y = 1 lies 5.77 above the axis.
    const float halfHeight = std::tan(fieldOfView * 0.5f * math::kDeg2Rad) * viewport.z;
    const Vec3 local{(viewport.x * 2.0f - 1.0f) * halfHeight * aspect(),
                     (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
    return transform().position() + transform().rotation() * local;
}

Camera* Camera::main() {
    auto* system = World::Current() ? World::Current()->FindSystem<RenderSystem>() : nullptr;
    if (!system) return nullptr;
    for (Camera* c : system->cameras()) {
        if (c->isActiveAndEnabled() && c->sceneObject().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

void Camera::OnEnable() {
    RenderSystem::Get().Add(*this);
}

void Camera::OnDisable() {
    // Unlike OnEnable this tolerates a missing render system, when there is no list to leave.
    if (auto* system = World::Get().FindSystem<RenderSystem>()) system->Remove(*this);
}

}  // namespace peekaboo
