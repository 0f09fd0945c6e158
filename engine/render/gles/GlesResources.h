#pragma once

#include "engine/render/gles/Gl.h"

#include <cstdint>
#include <vector>

namespace peekaboo {

class Mesh;
class RenderTexture;
class Texture2D;

// The GL objects behind meshes and textures: made, filled and freed here; which resource owns
// which handles is the device's bookkeeping. Handles come in the resource's four native slots.
class GlesResources {
  public:
    // Slot 3 of a resource says which kind of objects the other slots hold.
    enum Kind : std::uint32_t { kNone = 0, kMesh = 1, kImage = 2, kTarget = 3 };

    // Colour texture (slot 0), depth buffer (1) and framebuffer (2); false when the framebuffer is
    // incomplete (nothing is left behind then).
    static bool MakeTarget(const RenderTexture& texture, bool floatFiltering, std::uint32_t* slots);
    // Vertex array (0), vertex buffer (1) and index buffer (2), made on first use and refilled from
    // the mesh. The staging buffers keep their capacity between calls.
    static void FillMesh(const Mesh& mesh, bool fresh, std::uint32_t* slots, std::vector<float>& staging,
                         std::vector<std::uint32_t>& stagingIndices);
    // Texture (0), made on first use and refilled from the image's pixels.
    static void FillImage(const Texture2D& image, bool fresh, std::uint32_t* slots);
    static void Destroy(std::uint32_t* slots);
};

}  // namespace peekaboo
