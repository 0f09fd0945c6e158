/*
 * Start allocates the mesh and fixes its triangles once, and Rebuild then rewrites only positions
 * and texture coordinates in place. Update drives Rebuild; a direct call does nothing until Start
 * has made the mesh. The buffers are sized from resolution in Start, so resolution must not change
 * afterwards.
 */
#include "game/vision/RadarController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshHolder.h"

namespace peekaboo {

void RadarController::Start() {
    if (resolution < 1) {
        Log::Warning("Vision cone of {} has resolution {}; using 1", name(), resolution);
        resolution = 1;
    }
    blockLayermask = LayerMask::GetMask({"Wall", "Door"});
    // A fov of 90 with resolution 30 gives steps of 3 degrees, and so 31 edge rays.
    deltaAngle = fov / static_cast<float>(resolution);

    mesh = std::make_shared<Mesh>();
    mesh->name = "VisionCone";
    mesh->MarkDynamic();
    if (meshFilter) meshFilter->sharedMesh = mesh;

    // Resolution 2 gives edge vertices 0 to 2, the apex at 3 and six indices.
    const auto edgeCount = static_cast<size_t>(resolution) + 1;
    vertices.assign(edgeCount + 1, Vec3(0.0f));
    texCoords.assign(edgeCount + 1, Vec2(0.5f));
    indices.assign(3 * static_cast<size_t>(resolution), 0);
    const auto apex = static_cast<std::uint32_t>(edgeCount);
    // Apex, then the edge vertex of larger angle, then the smaller: clockwise seen from above, so
    // the fan faces up.
    for (std::uint32_t k = 1; k <= static_cast<std::uint32_t>(resolution); ++k) {
        indices[3 * (k - 1)] = apex;
        indices[3 * (k - 1) + 1] = k;
        indices[3 * (k - 1) + 2] = k - 1;
    }
}

void RadarController::Update() {
    ++frameCount;
    // The count is raised first, so the very first Update already builds the fan.
    if (frameCount % 2 == 0) return;
    Rebuild();
}

void RadarController::Rebuild() {
    if (!target || !mesh) return;
    const Transform& from = target->transform();
    const Vec3 apex = from.localPosition() + offset;
    const size_t apexIndex = static_cast<size_t>(resolution) + 1;
    vertices[apexIndex] = apex;
    texCoords[apexIndex] = Vec2(0.5f);
    mesh->Clear();

    const float yaw = from.localEulerAngles().y;
    // Yaw grows clockwise from +z but theta grows anticlockwise from +x, hence 90 minus yaw. With
    // yaw 0, fov 90 and no offset the rays run from 45 to 135 degrees, centred on +z.
    const float firstAngle = offsetAngle + (90.0f - yaw - 0.5f * fov);
    for (size_t i = 0; i < apexIndex; ++i) {
        const float theta = (firstAngle + deltaAngle * static_cast<float>(i)) * math::kDeg2Rad;
        const float c = std::cos(theta);
        const float s = std::sin(theta);
        Vec3 point(apex.x + c * radius, apex.y, apex.z + s * radius);
        RaycastHit hit;
        if (Physics::Raycast(apex, Vec3(c, 0.0f, s), radius, blockLayermask, hit)) point = hit.point;
        // Maps -radius..radius to 0..1 around the apex, so a shortened ray also gets a shorter
        // texture reach.
        texCoords[i] =
            Vec2((point.x - apex.x) / radius * 0.5f + 0.5f, (point.z - apex.z) / radius * 0.5f + 0.5f);
        vertices[i] = point;
    }

    mesh->SetVertices(vertices);
    mesh->SetUVs(0, texCoords);
    mesh->SetTriangles(indices);
}

}  // namespace peekaboo
