#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "engine/math/MathUtil.h"

namespace peekaboo {

// The hiding points of a level, one child object each. The computer drivers take them as world
// positions, so the manager's object stands at the origin unturned and unscaled.
class HidePositionManager : public Component {
  public:
    // The manager woken last: a level that carries one makes its points current when it loads.
    static inline Ref<HidePositionManager> current;

    // The children's positions relative to this object, in child order, taken when it wakes.
    std::vector<Vec3> positions;

    void Awake() override;

    // A uniformly drawn point other than excludeIndex; its index goes to resultIndex.
    Vec3 GetRandomPoint(int& resultIndex, int excludeIndex) const;
};

// Hiding points belong to the level of one run.
inline const RunState::Entry kHidePositionManagerRunState{"HidePositionManager::current",
                                                          [] { HidePositionManager::current = {}; }};

}  // namespace peekaboo
