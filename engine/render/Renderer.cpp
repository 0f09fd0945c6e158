/*
 * Lists the renderer with the render system while it is enabled, and picks the material for each
 * sub-mesh.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace peekaboo {

const Material* Renderer::MaterialFor(int subMesh) const {
    if (sharedMaterials.empty()) return nullptr;
    // With two materials, sub-mesh 5 uses index 1 and -1 uses 0. The empty check above keeps
    // size() - 1 from wrapping.
    const size_t i = std::min(static_cast<size_t>(std::max(subMesh, 0)), sharedMaterials.size() - 1);
    return sharedMaterials[i].get();
}

void Renderer::OnEnable() {
    RenderSystem::Get().Add(*this);
}

void Renderer::OnDisable() {
    if (auto* system = World::Get().FindSystem<RenderSystem>()) system->Remove(*this);
}

}  // namespace peekaboo
