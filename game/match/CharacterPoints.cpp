/*
 * Spaces the ring by angle in the XZ plane: with six points, index 1 lies 60 degrees from +X
 * towards +Z.
 */
#include "game/match/CharacterPoints.h"

#include <cmath>

namespace peekaboo {

Vec3 CharacterPoints::GetPosition(int idx) const {
    const Vec3 centre = transform().position();
    if (idx == -1) return centre;
    const float angle = (360.0f / static_cast<float>(count)) * static_cast<float>(idx) * math::kDeg2Rad;
    return centre + Vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
}

}  // namespace peekaboo
