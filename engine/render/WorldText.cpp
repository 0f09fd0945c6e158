/*
 * Lists the text with the render system for as long as the component is enabled.
 */
#include "engine/render/WorldText.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace peekaboo {

void WorldText::OnEnable() {
    RenderSystem::Get().Add(*this);
}

// The system is looked up and tested, so disabling without one does nothing.
void WorldText::OnDisable() {
    if (auto* system = World::Get().FindSystem<RenderSystem>()) system->Remove(*this);
}

}  // namespace peekaboo
