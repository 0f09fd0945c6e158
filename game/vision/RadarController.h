#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"

namespace peekaboo {

class Mesh;
class MeshHolder;

// Draws a character's field of view on the floor as a fan mesh, cut short where walls and doors
// block the view. Rebuilt from horizontal ray casts every second frame; purely visual.
//
// The target's local pose is used as world coordinates and as the fan's own local frame, so the
// target's parent and the drawing object must both sit at the origin, unrotated and unscaled.
class RadarController : public Component {
  public:
    Ref<SceneObject> target;
    Vec3 offset{0.0f};
    Ref<MeshHolder> meshFilter;
    // Reach of every ray, and the scale of the texture coordinates.
    float radius = 1.0f;
    // Turns the whole fan; positive turns it to the left seen from above.
    float offsetAngle = 0.0f;
    float fov = 90.0f;
    // Angular steps, one triangle each; at least 1.
    std::int32_t resolution = 1;
    std::int32_t blockLayermask = 0;
    float deltaAngle = 0.0f;
    std::shared_ptr<Mesh> mesh;
    // Edge vertices 0..resolution in order of increasing angle, then the apex.
    std::vector<Vec3> vertices;
    std::vector<Vec2> texCoords;
    std::vector<std::uint32_t> indices;
    std::int32_t frameCount = 0;

    void Start() override;
    void Update() override;

    // Recomputes the fan now, whatever the frame cadence.
    void Rebuild();
};

}  // namespace peekaboo
