/*
 * Gathers world-space triangles into one flat vertex and index list and bakes that list into a
 * single Detour tile. Meshes, boxes and colliders all end up in AddTriangle, so its winding rule
 * applies to every source. Build() is const: it runs Recast's stages in a fixed order, each
 * working on the result of those before (height field, compact field, regions, contours, polygons,
 * detail mesh), and returns data holding the tile and a copy of the builder. Geometry therefore
 * has to be added before Build() or InputHash() is called, and one builder can bake repeatedly
 * with different carves.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"

namespace peekaboo {

namespace {

// The poly flag every walkable polygon carries; the default query filter accepts it.
constexpr unsigned short kWalkableFlag = 1;
// Also the most that dtCreateNavMeshData accepts: its limit, DT_VERTS_PER_POLYGON, is 6.
constexpr int kVertsPerPoly = 6;
// In world units. It has to stay well below the cell height, since cell tops end up this far above
// their multiples.
constexpr float kCellOffset = 1e-3f;

// Frees whatever Recast allocated, however the build ends.
struct RecastBuffers {
    // Each pointer stays null until its stage allocates it, and Recast's free functions accept
    // null, so Build() may return after any stage.
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastBuffers() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Logs and yields null in one expression, so a failed stage can return it directly.
std::shared_ptr<NavMeshData> Fail(const char* what) {
    Log::Error("NavMeshBuilder: {}", what);
    return nullptr;
}

}  // namespace

// Corners are not shared between triangles. After two triangles vertices_ holds 18 floats, so base
// is 6 and the third triangle gets indices 6, 7 and 8.
void NavMeshBuilder::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    int base = int(vertices_.size() / 3);
    for (const Vec3& v : {a, b, c}) {
        vertices_.push_back(v.x);
        vertices_.push_back(v.y);
        vertices_.push_back(v.z);
    }
    // Recast takes cross(b - a, c - a) as the face normal, which points out of a face wound
    // clockwise seen from its front: the engine's winding goes in unchanged.
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void NavMeshBuilder::AddMesh(const CollisionMesh& mesh, const Mat4& localToWorld) {
    // The bound leaves out one or two trailing indices: with 7 of them, triangles start at 0 and 3
    // and the last index is ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        unsigned a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) {
            Log::Error("NavMeshBuilder: a mesh triangle index is out of range; the triangle is skipped");
            continue;
        }
        AddTriangle(math::MultiplyPoint(localToWorld, mesh.vertices[a]),
                    math::MultiplyPoint(localToWorld, mesh.vertices[b]),
                    math::MultiplyPoint(localToWorld, mesh.vertices[c]));
    }
}

void NavMeshBuilder::AddBox(const Vec3& centre, const Vec3& size, const Quat& rotation) {
    AddUnitBox(math::TRS(centre, rotation, size));
}

void NavMeshBuilder::AddUnitBox(const Mat4& m) {
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the positive side on x, y and z, so corner 5 (binary 101) is
        // (0.5, -0.5, 0.5). kFaces depends on this numbering: its first face, 0 2 6 4, is the four
        // corners with bit 0 clear.
        Vec3 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners[i] = math::MultiplyPoint(m, local);
    }
    // Each face as a loop of corners, wound so that its normal points away from the box (also
    // under a mirroring scale).
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    Vec3 mid = math::MultiplyPoint(m, Vec3(0.0f));
    for (const auto& f : kFaces) {
        Vec3 a = corners[f[0]], b = corners[f[1]], c = corners[f[2]], d = corners[f[3]];
        Vec3 outward = (a + b + c + d) * 0.25f - mid;
        // Swapping b and d reverses the loop while a and c stay put. For the top face of an
        // untransformed cube, 2 3 7 6, the cross product is (0, -1, 0) against an outward (0, 0.5,
        // 0); the negative dot swaps the loop to 2 6 7 3, whose normal is (0, 1, 0), so the top
        // counts as floor.
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, d);
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
}

void NavMeshBuilder::AddColliders(const SceneObject& root, int layerMask) {
    for (BoxCollider* box : root.GetComponentsInChildren<BoxCollider>()) {
        if (!box->isActiveAndEnabled() || box->isTrigger) continue;
        if (!LayerMask::Contains(layerMask, box->sceneObject().layer)) continue;
        // Right to left: the unit cube is first scaled and shifted to the collider's own size and
        // centre, then taken to the world.
        AddUnitBox(box->transform().localToWorldMatrix() *
                   math::TRS(box->center, Quat(1, 0, 0, 0), box->size));
    }
    for (MeshCollider* mesh : root.GetComponentsInChildren<MeshCollider>()) {
        if (!mesh->isActiveAndEnabled() || !mesh->mesh.value()) continue;
        if (!LayerMask::Contains(layerMask, mesh->sceneObject().layer)) continue;
        AddMesh(*mesh->mesh.value(), mesh->transform().localToWorldMatrix());
    }
}

// Carves are not mixed in, so the hash names the uncarved input only. Triangle order and float bit
// patterns count: the same floor added in another order gives another hash.
std::uint64_t NavMeshBuilder::InputHash() const {
    // 64-bit FNV-1a over the bytes of the settings and the geometry.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash ^= p[i];
            hash *= 1099511628211ull;
        }
    };
    const NavMeshBuildSettings& s = settings_;
    // A setting missing from this list could change the bake and leave the hash as it was, so a
    // new field of NavMeshBuildSettings belongs here too.
    for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight,
                    s.minRegionArea, s.mergeRegionArea, s.maxEdgeLength, s.maxSimplificationError,
                    s.detailSampleDistance, s.detailSampleMaxError}) {
        mix(&f, sizeof f);
    }
    // The counts mark where the vertex bytes end and the index bytes begin.
    const std::uint64_t counts[2] = {vertices_.size(), indices_.size()};
    mix(counts, sizeof counts);
    mix(vertices_.data(), vertices_.size() * sizeof(float));
    mix(indices_.data(), indices_.size() * sizeof(int));
    return hash;
}

std::shared_ptr<NavMeshData> NavMeshBuilder::Build(std::span<const NavCarve> carves) const {
    // In cells. With the default settings a carved bake strays at most 0.5 * 0.125 = 0.0625 units
    // when simplifying, against 1.3 * 0.125 = 0.1625; a tighter setting still wins.
    constexpr float kCarvedSimplificationError = 0.5f;
    const NavMeshBuildSettings& s = settings_;
    const int nv = int(vertices_.size() / 3);
    const int nt = int(indices_.size() / 3);
    if (nt == 0) return Fail("no geometry to build from");
    // Negated so that NaN fails as well, before either size is used as a divisor.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) return Fail("cell sizes must be positive");

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounded against the agent: height and radius up, climb down. The defaults give 2 / 0.125 =
    // 16 cells of headroom, 0.4 / 0.125 = 3.2 cut to 3 cells of climb (0.375 units), and 0.5 /
    // 0.125 = 4 cells of radius.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(s.maxEdgeLength / cfg.cs);
    // Cut-out edges are traced closely, so a carve's hole stays within a cell of its circle.
    cfg.maxSimplificationError = carves.empty()
                                     ? s.maxSimplificationError
                                     : std::min(s.maxSimplificationError, kCarvedSimplificationError);
    // Square units become cell counts: 4 / (0.125 * 0.125) = 256 cells, and 20 square units become
    // 1280.
    cfg.minRegionArea = int(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = int(s.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist = s.detailSampleDistance * cfg.cs;
    cfg.detailSampleMaxError = s.detailSampleMaxError * cfg.ch;
    rcCalcBounds(vertices_.data(), nv, cfg.bmin, cfg.bmax);
    // Recast stands a flat face on top of the cell it lies in. Lay the cells out from a hair above
    // a multiple of the cell height, so that a floor at such a multiple tops its cell and agents
    // stand on the floor rather than a cell above it.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch - cfg.ch + kCellOffset;
    cfg.bmax[1] += cfg.ch;
    // Leaves a spare cell around the level and starts the grid on a multiple of the cell size: a
    // lowest x of 0.3 gives 0.25 - 0.125 = 0.125.
    for (int axis : {0, 2}) {
        cfg.bmin[axis] = std::floor(cfg.bmin[axis] / cfg.cs) * cfg.cs - cfg.cs;
        cfg.bmax[axis] += cfg.cs;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastBuffers buf;
    buf.solid = rcAllocHeightfield();
    if (!buf.solid ||
        !rcCreateHeightfield(&ctx, *buf.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return Fail("could not allocate the height field");
    }
    // Zero is RC_NULL_AREA. The marking below only changes triangles within the slope limit, so
    // the rest stay unwalkable.
    std::vector<unsigned char> areas(size_t(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vertices_.data(), nv, indices_.data(), nt,
                            areas.data());
    int walkable = int(std::count(areas.begin(), areas.end(), RC_WALKABLE_AREA));
    if (walkable == 0) {
        Log::Error(
            "NavMeshBuilder: none of the {} triangles faces up (a floor must wind clockwise seen from above)",
            nt);
        return nullptr;
    }
    // Unwalkable triangles are rasterised too; that is how walls and steep faces come to block.
    if (!rcRasterizeTriangles(&ctx, vertices_.data(), nv, indices_.data(), areas.data(), nt, *buf.solid,
                              cfg.walkableClimb)) {
        return Fail("could not rasterise the triangles");
    }
    // The first filter can make spans walkable, such as low kerbs, so it runs before the two that
    // take away ledges and spans without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *buf.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *buf.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *buf.solid);

    buf.chf = rcAllocCompactHeightfield();
    if (!buf.chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *buf.solid, *buf.chf)) {
        return Fail("could not build the compact height field");
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *buf.chf))
        return Fail("could not erode the walkable area");
    for (const NavCarve& carve : carves) {
        // The cylinder spans the full height of the grid, so a carve cuts every storey above and
        // below its centre; centre.y has no effect.
        const float foot[3] = {carve.centre.x, cfg.bmin[1], carve.centre.z};
        rcMarkCylinderArea(&ctx, foot, carve.radius, cfg.bmax[1] - cfg.bmin[1], RC_NULL_AREA, *buf.chf);
    }
    if (!rcBuildDistanceField(&ctx, *buf.chf)) return Fail("could not build the distance field");
    // The border size is 0 because the whole level is one tile, with no neighbour to overlap.
    if (!rcBuildRegions(&ctx, *buf.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Fail("could not build regions");
    }
    buf.contours = rcAllocContourSet();
    if (!buf.contours ||
        !rcBuildContours(&ctx, *buf.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *buf.contours)) {
        return Fail("could not trace contours");
    }
    buf.polys = rcAllocPolyMesh();
    if (!buf.polys || !rcBuildPolyMesh(&ctx, *buf.contours, cfg.maxVertsPerPoly, *buf.polys)) {
        return Fail("could not build polygons");
    }
    buf.detail = rcAllocPolyMeshDetail();
    if (!buf.detail || !rcBuildPolyMeshDetail(&ctx, *buf.polys, *buf.chf, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *buf.detail)) {
        return Fail("could not build the detail mesh");
    }
    // Erosion takes the agent's radius off each side, so a floor narrower than twice that radius
    // can vanish altogether.
    if (buf.polys->npolys == 0) return Fail("the walkable area is too small for an agent");
    // The detail mesh comes out one cell above the voxel tops; put it back on them, where the
    // polygons are, so agents stand on the floor.
    for (int i = 0; i < buf.detail->nverts; ++i)
        buf.detail->verts[i * 3 + 1] -= cfg.ch;
    for (int i = 0; i < buf.polys->npolys; ++i) {
        buf.polys->flags[i] = buf.polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    dtNavMeshCreateParams params{};
    // These pointers borrow from buf, which has to stay alive until dtCreateNavMeshData has packed
    // them into its own block.
    params.verts = buf.polys->verts;
    params.vertCount = buf.polys->nverts;
    params.polys = buf.polys->polys;
    params.polyAreas = buf.polys->areas;
    params.polyFlags = buf.polys->flags;
    params.polyCount = buf.polys->npolys;
    params.nvp = buf.polys->nvp;
    params.detailMeshes = buf.detail->meshes;
    params.detailVerts = buf.detail->verts;
    params.detailVertsCount = buf.detail->nverts;
    params.detailTris = buf.detail->tris;
    params.detailTriCount = buf.detail->ntris;
    // World units here, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, buf.polys->bmin);
    rcVcopy(params.bmax, buf.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* raw = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &raw, &size)) return Fail("could not create the navigation tile");
    // The block comes from Detour's allocator and must go back through dtFree, so the tile is
    // copied into a vector first.
    std::vector<unsigned char> tile(raw, raw + size);
    dtFree(raw);
    auto data = std::make_shared<NavMeshData>(
        std::move(tile), Vec3(params.bmin[0], params.bmin[1], params.bmin[2]),
        Vec3(params.bmax[0], params.bmax[1], params.bmax[2]), s, buf.polys->npolys);
    // The copy holds the full geometry without the carves, so a later bake with fewer carves gets
    // its floor back.
    data->SetSource(std::make_shared<const NavMeshBuilder>(*this));
    return data;
}

}  // namespace peekaboo
