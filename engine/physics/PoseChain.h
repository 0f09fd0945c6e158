#pragma once

#include "engine/core/Transform.h"

namespace peekaboo {

// The local poses along a transform's parent chain when last seen. Comparing them is far cheaper
// than composing the world matrix, and every query checks every collider.
struct PoseChain {
    static constexpr int kDepth = 4;
    struct Link {
        const Transform* transform = nullptr;
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
    };
    Link links[kDepth];
    int length = -1;  // -1: nothing remembered, or a chain too deep to remember

    bool Unchanged(const Transform& t) const {
        if (length < 0) return false;
        const Transform* at = &t;
        for (int i = 0; i < length; ++i, at = at->parent()) {
            const Link& l = links[i];
            if (at != l.transform || at->localPosition() != l.position || at->localRotation() != l.rotation ||
                at->localScale() != l.scale) {
                return false;
            }
        }
        return at == nullptr;
    }

    void Remember(const Transform& t) {
        length = 0;
        for (const Transform* at = &t; at; at = at->parent()) {
            if (length == kDepth) {
                length = -1;
                return;
            }
            links[length++] = {at, at->localPosition(), at->localRotation(), at->localScale()};
        }
    }
};

}  // namespace peekaboo
