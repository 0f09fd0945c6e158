#pragma once

#include "engine/math/MathUtil.h"
#include "engine/render/Color.h"

namespace peekaboo {

class SceneObject;

// The spin meter's dial face: an arc of beads round the needle's foot, each coloured by the zone
// the needle would read there (x2 green, x3 yellow, x4 orange, x5 red), so the zones show as bands.
class SpinDialZones {
  public:
    static constexpr int kBeads = 41;
    static constexpr float kBeadSize = 30.0f;

    // Adds the beads under `spin` (before the needle, so it is drawn over them).
    static void Add(SceneObject& spin, Vec2 foot, float radius, float swingDegrees);
    static Color ZoneColor(int multiplier);
};

}  // namespace peekaboo
