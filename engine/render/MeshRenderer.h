#pragma once

#include "engine/render/MeshHolder.h"
#include "engine/render/Renderer.h"

namespace peekaboo {

// Draws the mesh of the MeshHolder on its object with its materials and overrides.
class MeshRenderer : public Renderer {
  public:
    // The holder's mesh, or none when the object has no holder or the holder no mesh.
    const Mesh* mesh() const;
    Bounds bounds() const override;
};

}  // namespace peekaboo
