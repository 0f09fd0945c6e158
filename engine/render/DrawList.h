#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/MathUtil.h"
#include "engine/render/SpriteBatch.h"

namespace peekaboo {

class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;
class MeshRenderer;
class Shader;

// One sub-mesh to draw: the mesh, which of its index runs, the material and the renderer's
// overrides, the program (the material's shader, or the camera's replacement; none draws "Lit")
// and where it stands.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const MaterialPropertyBlock* overrides = nullptr;
    const Shader* shader = nullptr;
    Mat4 model{1.0f};
    int subMesh = 0;
    std::size_t firstIndex = 0;  // into the mesh's index buffer, sub-meshes being stored in order
    float distance = 0.0f;       // squared, from the eye to the centre of the renderer's box
    std::uint32_t order = 0;     // place in the list as built, to break ties the same way every run
};

// What one camera draws in a frame, decided by the render system: culled against the camera's
// layers and view volume, opaque draws grouped by program and material and near to far within a
// group (so the depth test spares hidden pixels), transparent ones far to near.
struct CameraDraws {
    Camera* camera = nullptr;
    Mat4 view{1.0f};
    Mat4 viewProj{1.0f};
    Vec3 eye{0.0f};
    bool fog = false;
    // A depth view (replacement shader): every opaque draw with that program, nothing transparent,
    // no sprites.
    bool replacement = false;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    // Particles and world texts, as camera-facing quads.
    SpriteBatch sprites;
};

// The sun's depth map: the casters inside its box. Those on static objects are kept apart, so a
// device may draw them once and reuse the result while `staticKey` stays the same.
struct ShadowDraws {
    bool enabled = false;
    Mat4 lightViewProj{1.0f};
    // World space to the map's texture coordinates and depth.
    Mat4 shadowMatrix{1.0f};
    float strength = 0.0f;
    std::vector<DrawItem> staticCasters;
    std::vector<DrawItem> movingCasters;
    // Changes whenever what the static casters draw, or the sun's box, changes.
    std::uint64_t staticKey = 0;
};

// A frame's draw list: the shadow casters, then every enabled camera in drawing order (those
// drawing into textures first, lowest depth first in each group). Buffers are kept from frame to
// frame, so building it allocates nothing in a steady frame.
struct FrameDraws {
    ShadowDraws shadow;
    std::vector<CameraDraws> cameras;  // the first `cameraCount` are this frame's
    std::size_t cameraCount = 0;
};

}  // namespace peekaboo
