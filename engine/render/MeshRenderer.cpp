/*
 * Looks the mesh up through the holder at each call, and falls back to the object's position alone
 * for bounds without one.
 */
#include "engine/render/MeshRenderer.h"

namespace peekaboo {

const Mesh* MeshRenderer::mesh() const {
    const MeshHolder* holder = GetComponent<MeshHolder>();
    return holder ? holder->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    if (!m) return Bounds{transform().position(), Vec3{0.0f}};
    return m->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace peekaboo
