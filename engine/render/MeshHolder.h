#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace peekaboo {

// Holds the mesh its object's MeshRenderer draws. The mesh may be shared between holders; one
// that is rewritten in place (a dynamic mesh) shows its new shape at the next draw.
class MeshHolder : public Component {
  public:
    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace peekaboo
