#pragma once

#include <cstdint>

#include "engine/core/Transform.h"

namespace peekaboo {

// The transforms along a parent chain and their versions when last seen: a collider whose chain
// still matches has not moved, which is far cheaper to tell than composing its world matrix.
struct PoseChain {
    static constexpr int kDepth = 4;
    struct Link {
        const Transform* transform = nullptr;
        std::uint64_t version = 0;
    };
    Link links[kDepth];
    int length = -1;  // -1: nothing remembered, or a chain too deep to remember

    bool Unchanged(const Transform& t) const {
        if (length < 0) return false;
        const Transform* at = &t;
        for (int i = 0; i < length; ++i, at = at->parent()) {
            if (at != links[i].transform || at->version() != links[i].version) return false;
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
            links[length++] = {at, at->version()};
        }
    }
};

}  // namespace peekaboo
