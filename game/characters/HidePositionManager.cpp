#include "game/characters/HidePositionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace peekaboo {

void HidePositionManager::Awake() {
    current = Ref<HidePositionManager>(this);
    positions.clear();
    for (const Transform* child : transform().children())
        positions.push_back(child->localPosition());
}

Vec3 HidePositionManager::GetRandomPoint(int& resultIndex, int excludeIndex) const {
    const int n = static_cast<int>(positions.size());
    // Levels are checked for two points at load; these guards keep a broken one from hanging the
    // draw loop below.
    if (n == 0) {
        Log::Error("HidePositionManager on {} has no hiding points", name());
        resultIndex = -1;
        return transform().position();
    }
    if (n == 1) {
        if (excludeIndex == 0) Log::Warning("HidePositionManager on {} has a single hiding point", name());
        resultIndex = 0;
        return positions[0];
    }
    int index = Random::Range(0, n);
    while (index == excludeIndex)
        index = Random::Range(0, n);
    resultIndex = index;
    return positions[static_cast<size_t>(index)];
}

}  // namespace peekaboo
