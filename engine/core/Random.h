#pragma once

#include <cstdint>

#include "engine/math/MathUtil.h"

namespace peekaboo {

// The one random generator of the game (PCG32), so a seed makes every draw of a run reproducible.
// Draws are computed here rather than by <random> distributions, whose results differ between
// standard libraries.
class Random {
  public:
    static void InitState(std::uint64_t seed);
    static std::uint32_t NextU32();
    // [0, 1]
    static float value();
    // [min, max] for floats
    static float Range(float min, float max);
    // [min, max) for integers; min when max <= min
    static int Range(int min, int maxExclusive);
    // A uniform point inside the unit disc.
    static Vec2 insideUnitCircle();
    static Vec3 insideUnitSphere();
};

}  // namespace peekaboo
