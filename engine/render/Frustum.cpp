#include "engine/render/Frustum.h"

namespace peekaboo {

Frustum::Frustum(const Mat4& m) {
    // Clip space keeps -w <= x, y, z <= w; each bound is a plane on the matrix's rows.
    const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vec4& p : planes_) {
        const Vec3 n{p.x, p.y, p.z};
        // The box's corner furthest along the plane's normal.
        const float reach =
            box.extents.x * std::abs(n.x) + box.extents.y * std::abs(n.y) + box.extents.z * std::abs(n.z);
        if (glm::dot(n, box.center) + p.w + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace peekaboo
