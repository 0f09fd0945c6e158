/*
 * Combines the enabled opacity groups from an object up to its root into one effect, recomputed by
 * walking the parents on each call.
 */
#include "engine/ui/OpacityGroup.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"

namespace peekaboo {

OpacityGroup::Effect OpacityGroup::Resolve(const SceneObject& object) {
    Effect effect;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& c : t->sceneObject().components()) {
            const auto* group = ComponentTypes::Cast<const OpacityGroup>(*c);
            if (!group || !group->IsAlive() || !group->enabled()) continue;
            // Two nested groups at 0.5 give 0.25; with no group the effect keeps its defaults,
            // fully opaque and unlocked.
            effect.alpha *= group->alpha;
            effect.interactable = effect.interactable && group->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
        }
    }
    return effect;
}

}  // namespace peekaboo
