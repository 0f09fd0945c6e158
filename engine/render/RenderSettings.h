#pragma once

#include "engine/render/Color.h"

namespace peekaboo {

// The lighting and fog of what is loaded; levels set them when they are built. Fog is linear in
// distance from the camera, from fogStart (none) to fogEnd (all fog colour).
struct RenderSettings {
    bool fog = false;
    Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    float fogStart = 15.0f;
    float fogEnd = 60.0f;
    Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
    Color lightColor{0.75f, 0.72f, 0.68f, 1.0f};
    // Towards the light, in world space.
    Vec3 lightDirection{0.35f, 0.85f, -0.4f};

    // The current world's settings.
    static RenderSettings& Current();
};

}  // namespace peekaboo
