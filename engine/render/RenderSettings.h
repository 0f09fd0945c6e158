#pragma once

#include "engine/render/Color.h"

namespace peekaboo {

// The lighting and fog of what is loaded; levels set them when they are built. Fog is linear in
// distance from the camera, from fogStart (none) to fogEnd (all fog colour).
//
// Light: one sun (lightColor from lightDirection) plus an ambient that blends from ambientGround on
// faces looking down to ambientLight on faces looking up, plus a weak fill from fillDirection so
// that faces the sun does not reach still tell apart. With shadows on, the sun's shadow map covers
// the square of half-size shadowRadius around shadowCenter.
struct RenderSettings {
    bool fog = false;
    Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    float fogStart = 15.0f;
    float fogEnd = 60.0f;
    Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
    Color ambientGround{0.45f, 0.45f, 0.5f, 1.0f};
    Color lightColor{0.75f, 0.72f, 0.68f, 1.0f};
    // Towards the light, in world space.
    Vec3 lightDirection{0.35f, 0.85f, -0.4f};
    Color fillColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Towards the fill light, in world space.
    Vec3 fillDirection{-0.5f, 0.3f, 0.8f};

    bool shadows = false;
    Vec3 shadowCenter{0.0f};
    float shadowRadius = 20.0f;
    // How dark a shadowed face gets: 1 leaves only the ambient, 0 no shadow at all.
    float shadowStrength = 0.8f;

    // The current world's settings.
    static RenderSettings& Current();
};

}  // namespace peekaboo
