#pragma once

#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Color.h"
#include "game/vision/RadarVisualizer.h"

namespace peekaboo {

class Scene;

struct RadarVisualizerSettings {
    // The seeker's eyes above its feet, where the depth camera looks out from.
    float eyeHeight = 1.7f;
    // Half the marked view angle; 60 degrees with the default 2:1 depth texture needs a vertical
    // field of view of at least 82 degrees, so the depth view spans the whole marked angle.
    float fov = 60.0f;
    float cameraFieldOfView = 90.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 50.0f;
    // Radius of the patch of floor around the seeker that can be marked; larger than any arena.
    float viewRadius = 30.0f;
    // Added onto the floor where the seeker sees (its alpha scales it).
    Color viewColor{1.0f, 0.35f, 0.25f, 0.45f};
};

// The seeker's view visualiser, built inactive: the match shows it at the start of a match once it
// has a target. Its depth camera sees walls, doors and the floor; the view is drawn by an additive
// disc just above the floor that moves with it, so any floor colour shows through unchanged where
// the seeker does not see.
Ref<RadarVisualizer> MakeRadarVisualizer(Scene& scene, const RadarVisualizerSettings& settings = {});

}  // namespace peekaboo
