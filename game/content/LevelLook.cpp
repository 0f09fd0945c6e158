#include "game/content/LevelLook.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace peekaboo {

namespace {
// How much of the wall colour tints the sky: enough to tie them together, not to share a hue.
constexpr float kWallTint = 0.08f;
}  // namespace

void LevelLook::Apply(RenderSettings& settings, Camera* camera, const Color& wall) const {
    settings.lightColor = sun;
    settings.lightDirection = sunDirection;
    settings.ambientLight = ambientSky;
    settings.ambientGround = ambientGround;
    settings.fillColor = fill;
    settings.fillDirection = Vec3{-sunDirection.x, 0.35f, -sunDirection.z};
    settings.shadows = true;
    settings.shadowCenter = center;
    settings.shadowRadius = radius;
    settings.fog = true;
    settings.fogStart = fogStart;
    settings.fogEnd = fogEnd;
    if (camera) {
        Color tinted = sky + (wall - sky) * kWallTint;
        tinted.a = 1.0f;
        camera->backgroundColor = tinted;
    }
}

}  // namespace peekaboo
