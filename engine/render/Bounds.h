#pragma once

#include "engine/math/MathUtil.h"

namespace peekaboo {

// An axis-aligned box given by its centre and half-size.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool Contains(const Vec3& p) const {
        return glm::all(glm::lessThanEqual(min(), p)) && glm::all(glm::lessThanEqual(p, max()));
    }
    // The box around this one after a transform (corners transformed, then re-boxed).
    Bounds Transformed(const Mat4& m) const;
};

}  // namespace peekaboo
