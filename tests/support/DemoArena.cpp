/*
 * Builds the arena from box colliders parented to one root, then bakes navigation data from the
 * colliders found under that root, so Build has to run before BakeNavMesh. Each box is placed by
 * its centre and full size, which is why half extents appear throughout. The doorway is not cut
 * out: the inner wall is two boxes with a space between them.
 */
#include "support/DemoArena.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"

namespace peekaboo {

namespace {

void AddPart(Scene& scene, SceneObject& root, const std::string& name, int layer, const Vec3& centre,
             const Vec3& size) {
    SceneObject& part = scene.CreateObject(name, &root);
    part.layer = layer;
    part.transform().SetLocalPosition(centre);
    part.AddComponent<BoxCollider>().size = size;
}

}  // namespace

SceneObject& DemoArena::Build(Scene& scene) const {
    SceneObject& root = scene.CreateObject("DemoArena");
    const float half = size * 0.5f;
    const float t = wallThickness;
    const float h = wallHeight;
    // One unit thick and centred at -0.5, so its top lies at y = 0. The extra `2 * t` carries it
    // under the outer walls: 31 wide by default.
    AddPart(scene, root, "Floor", Layers::kFloor, {0, -0.5f, 0}, {size + 2 * t, 1, size + 2 * t});
    // The north and south walls span the corners and the east and west ones fit between them. By
    // default the centre is at 15.25, which puts the inner face at 15.
    AddPart(scene, root, "WallNorth", Layers::kWall, {0, h * 0.5f, half + t * 0.5f}, {size + 2 * t, h, t});
    AddPart(scene, root, "WallSouth", Layers::kWall, {0, h * 0.5f, -half - t * 0.5f}, {size + 2 * t, h, t});
    AddPart(scene, root, "WallEast", Layers::kWall, {half + t * 0.5f, h * 0.5f, 0}, {t, h, size});
    AddPart(scene, root, "WallWest", Layers::kWall, {-half - t * 0.5f, h * 0.5f, 0}, {t, h, size});
    // The inner wall runs along x = 0, broken by the door gap.
    const float gapLow = doorZ - doorWidth * 0.5f;
    const float gapHigh = doorZ + doorWidth * 0.5f;
    // By default the gap runs from 8.75 to 11.25, giving a southern piece 23.75 long centred at
    // -3.125 and a northern one 3.75 long centred at 13.125. The gap must lie within the arena for
    // both lengths to stay positive.
    const float southLength = gapLow + half;
    const float northLength = half - gapHigh;
    AddPart(scene, root, "InnerSouth", Layers::kWall, {0, h * 0.5f, -half + southLength * 0.5f},
            {t, h, southLength});
    AddPart(scene, root, "InnerNorth", Layers::kWall, {0, h * 0.5f, gapHigh + northLength * 0.5f},
            {t, h, northLength});
    // A lintel over the gap, high enough to walk under.
    const float lintelBottom = 2.3f;
    // The default height of 2.5 gives a lintel 0.2 high centred at 2.4; walls of 2.3 or less get
    // no Door part.
    if (h > lintelBottom) {
        AddPart(scene, root, "Door", Layers::kDoor, {0, (lintelBottom + h) * 0.5f, doorZ},
                {t, h - lintelBottom, doorWidth});
    }
    return root;
}

std::shared_ptr<NavMeshData> DemoArena::BakeNavMesh(const SceneObject& root) {
    NavMeshBuilder builder;
    builder.AddColliders(root, LayerMask::GetMask({"Floor", "Wall", "Door", "Default"}));
    return builder.Build();
}

}  // namespace peekaboo
