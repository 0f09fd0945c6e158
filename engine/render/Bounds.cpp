/*
 * Maps a box through a matrix by growing a min/max pair around its eight transformed corners.
 */
#include "engine/render/Bounds.h"

namespace peekaboo {

Bounds Bounds::Transformed(const Mat4& m) const {
    const Vec3 lo = min();
    const Vec3 hi = max();
    Vec3 outMin{1e30f};
    Vec3 outMax{-1e30f};
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 pick high x, y, z: corner 5 is (hi.x, lo.y, hi.z).
        const Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const Vec3 q = math::MultiplyPoint(m, p);
        outMin = glm::min(outMin, q);
        outMax = glm::max(outMax, q);
    }
    return FromMinMax(outMin, outMax);
}

}  // namespace peekaboo
