#pragma once

#include "engine/render/Color.h"

namespace peekaboo {

class Camera;
struct RenderSettings;

// How a level is lit: its sky, its sun and shadows, its ambient and its fog distances. The fog
// colour is not here: the floor's colour gives it.
struct LevelLook {
    Color sky{0.68f, 0.85f, 1.0f, 1.0f};
    Color sun{0.62f, 0.58f, 0.52f, 1.0f};
    // Towards the sun.
    Vec3 sunDirection{0.45f, 0.8f, -0.35f};
    Color ambientSky{0.62f, 0.64f, 0.7f, 1.0f};
    Color ambientGround{0.42f, 0.4f, 0.38f, 1.0f};
    Color fill{0.12f, 0.13f, 0.16f, 1.0f};
    float fogStart = 24.0f;
    float fogEnd = 110.0f;
    // The arena the sun's shadow map covers: its centre on the floor and half its widest side.
    Vec3 center{0.0f};
    float radius = 12.0f;

    // Lights, shadows and fog distances into the settings; the sky into the camera's background,
    // tinted a little by the wall colour.
    void Apply(RenderSettings& settings, Camera* camera, const Color& wall) const;
};

}  // namespace peekaboo
