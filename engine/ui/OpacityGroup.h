#pragma once

#include "engine/core/Component.h"

namespace peekaboo {

class SceneObject;

// Fades and locks a whole subtree. Groups multiply down the hierarchy: an element's alpha is the
// product of every group above it (its own object included), it is interactable only if every
// group is, and it catches pointers only if every group blocks raycasts. A non-interactable group
// still catches pointers, so what it covers stays unreachable, but none of its elements reacts.
class OpacityGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined effect of the enabled groups on `object` and above it.
    static Effect Resolve(const SceneObject& object);
};

}  // namespace peekaboo
