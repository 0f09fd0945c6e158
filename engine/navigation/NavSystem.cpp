/*
 * Joins baked tiles into one Detour mesh, answers position, path and ray queries on it, and steps
 * the crowd from PostUpdate. A change of carves only sets a flag; ApplyCarves does the rebuilding,
 * and the queries, Attach and PostUpdate call it before they use the mesh. Swapping or removing a
 * tile invalidates the polygon references into it, so agents holding such references are reseated
 * or detached. Agents off the crowd stay listed and try again once generation_ has moved on. The
 * lists hold raw pointers, which agents and obstacles must withdraw through Unregister.
 */
#include "engine/navigation/NavSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavObstacle.h"

namespace peekaboo {

namespace {

// Every added data is one tile at (0, 0) of a mesh whose single tile column covers the whole
// world; tiles are told apart by their layer. Detour never links layers, so levels stay apart.
constexpr int kMaxTiles = 64;              // 6 bits of a polygon reference
// Detour packs salt, tile and polygon index into one reference, and its init refuses fewer than 10
// bits of salt. With 32 - 6 - 16 = 10, neither limit can grow unless the other shrinks.
constexpr int kMaxPolysPerTile = 1 << 16;  // 16 bits; the 10 left are the salt
// Half the width of the tile column. A position's column is floor((x + 100000) / 200000), so x =
// -40 gives floor(0.4998) = 0, the column every tile is put in.
constexpr float kWorldExtent = 100000.0f;
constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolys = 256;
constexpr float kMaxAgentRadius = 2.0f;
constexpr int kMaxReachablePolys = 1024;
// Where an agent joins the mesh from its object's position.
const float kJoinExtents[3] = {1.0f, 2.0f, 1.0f};

// Handle ids are unique across worlds, so a handle kept from an old world never names new data.
std::uint32_t nextDataId = 1;

// `data` stays untouched beside `blob`, so the whole tile can be put back when its last carve
// goes. Entries may move within the vector: moving `blob` keeps its heap buffer, and with it the
// addresses Detour holds.
struct AddedData {
    std::uint32_t id = 0;
    int layer = 0;
    dtTileRef tile = 0;
    std::vector<unsigned char> blob;  // the tile's own copy, which Detour links into
    std::shared_ptr<const NavMeshData> data;
    // The carves cut out of the tile now in the mesh.
    std::vector<std::uint32_t> carves;
    bool warnedNoSource = false;
};

struct Carve {
    std::uint32_t id = 0;
    NavCarve disc;
};

// How far above and below its data a carve still cuts it.
constexpr float kCarveHeightReach = 2.0f;

// Tests the disc's bounding square, so a disc just off a corner may count as covering. For data
// from y = 0 to y = 3, centres from y = -2 to y = 5 count.
bool Covers(const NavMeshData& data, const NavCarve& c) {
    const Vec3& lo = data.boundsMin();
    const Vec3& hi = data.boundsMax();
    return c.centre.x + c.radius >= lo.x && c.centre.x - c.radius <= hi.x && c.centre.z + c.radius >= lo.z &&
           c.centre.z - c.radius <= hi.z && c.centre.y >= lo.y - kCarveHeightReach &&
           c.centre.y <= hi.y + kCarveHeightReach;
}

}  // namespace

struct NavSystem::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    std::vector<AddedData> added;
    std::vector<NavAgent*> agents;     // enabled agents, in the order they were enabled
    std::vector<NavObstacle*> bodies;  // enabled obstacles that are not agents
    // Scratch space for ClampToReachable, sized once and overwritten by each call.
    std::vector<dtPolyRef> reachable = std::vector<dtPolyRef>(kMaxReachablePolys);
    std::vector<Carve> carves;
    // Starts at 1 because AddCarve returns 0 for a refused carve and agents keep 0 for "no carve".
    std::uint32_t nextCarveId = 1;
    bool carvesChanged = false;

    Impl() {
        mesh = dtAllocNavMesh();
        dtNavMeshParams params{};
        params.orig[0] = -kWorldExtent;
        params.orig[1] = 0.0f;
        params.orig[2] = -kWorldExtent;
        params.tileWidth = 2.0f * kWorldExtent;
        params.tileHeight = 2.0f * kWorldExtent;
        params.maxTiles = kMaxTiles;
        params.maxPolys = kMaxPolysPerTile;
        mesh->init(&params);
        query = dtAllocNavMeshQuery();
        query->init(mesh, kQueryNodes);
        crowd = dtAllocCrowd();
        crowd->init(kMaxAgents, kMaxAgentRadius, mesh);
    }

    ~Impl() {
        // The crowd and the query point into the mesh, so they go first. The tiles are taken out
        // while their blobs still exist, since the blobs belong to `added` and not to Detour.
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        for (AddedData& d : added)
            mesh->removeTile(d.tile, nullptr, nullptr);
        dtFreeNavMesh(mesh);
    }

    // Nearest polygon to `p`, searching ever wider boxes up to `reach`.
    bool Nearest(const Vec3& p, float reach, dtPolyRef& ref, Vec3& nearest) const {
        const float point[3] = {p.x, p.y, p.z};
        // The boxes grow fourfold to keep the usual near search cheap: a reach of 10 tries 2, 8
        // and then 10. The last box is exactly `reach`, which ends the loop.
        for (float extent = 2.0f;; extent *= 4.0f) {
            float e = std::min(extent, reach);
            // The box reaches at least 4 up and down even for a small `reach`, so the point found
            // can lie farther away than `reach`; callers with a strict limit measure the distance
            // themselves.
            const float half[3] = {e, std::max(e, 4.0f), e};
            float found[3];
            ref = 0;
            if (dtStatusSucceed(query->findNearestPoly(point, half, &filter, &ref, found)) && ref) {
                nearest = Vec3(found[0], found[1], found[2]);
                return true;
            }
            if (e >= reach) return false;
        }
    }
};

NavSystem::NavSystem() : impl_(std::make_unique<Impl>()) {}

NavSystem::~NavSystem() {
    // Agents and obstacles can outlive the system. Clearing their marks keeps them from using a
    // crowd slot or a registration that no longer exists; the crowd itself is freed with impl_.
    for (NavAgent* a : impl_->agents) {
        a->crowdIndex_ = -1;
        a->registered_ = false;
    }
    for (NavObstacle* o : impl_->bodies)
        o->registered_ = false;
}

void NavSystem::Register(NavObstacle& obstacle) {
    // A second entry would push walkers out of the same body twice.
    if (obstacle.registered_) return;
    impl_->bodies.push_back(&obstacle);
    obstacle.registered_ = true;
}

void NavSystem::Unregister(NavObstacle& obstacle) {
    std::erase(impl_->bodies, &obstacle);
    obstacle.registered_ = false;
}

// These three hand out objects that Impl owns and frees. They do not apply pending carves.
dtNavMesh* NavSystem::mesh() const {
    return impl_->mesh;
}
dtNavMeshQuery* NavSystem::query() const {
    return impl_->query;
}
dtCrowd* NavSystem::crowd() const {
    return impl_->crowd;
}

NavMeshDataInstance NavSystem::AddNavMeshData(const std::shared_ptr<const NavMeshData>& data) {
    if (!data || data->tile().size() < sizeof(dtMeshHeader)) {
        Log::Error("NavSystem: no navigation data to add");
        return {};
    }
    int layer = 0;
    // Takes the lowest free layer, so layers of removed data are used again: with 0 and 2 taken,
    // the new data gets 1.
    while (layer < kMaxTiles && std::any_of(impl_->added.begin(), impl_->added.end(),
                                            [&](const AddedData& d) { return d.layer == layer; })) {
        ++layer;
    }
    if (layer >= kMaxTiles) {
        Log::Error("NavSystem: {} navigation data are loaded already; no room for more", kMaxTiles);
        return {};
    }
    AddedData entry;
    // The data may be shared and is const, while Detour writes links into its tile and the header
    // is changed below, hence a copy.
    entry.blob = data->tile();
    auto* header = reinterpret_cast<dtMeshHeader*>(entry.blob.data());
    if (header->magic != DT_NAVMESH_MAGIC || header->version != DT_NAVMESH_VERSION) {
        Log::Error("NavSystem: the navigation data is not a navigation tile");
        return {};
    }
    // Detour refuses a second tile with the same x, y and layer, so the baked values are replaced
    // by this entry's own slot.
    header->x = 0;
    header->y = 0;
    header->layer = layer;
    // Flags of 0 leave the blob's memory with us; it must live until removeTile.
    dtStatus status = impl_->mesh->addTile(entry.blob.data(), int(entry.blob.size()), 0, 0, &entry.tile);
    if (dtStatusFailed(status)) {
        Log::Error("NavSystem: Detour refused the navigation data (status {:#x})", status);
        return {};
    }
    entry.id = nextDataId++;
    entry.layer = layer;
    entry.data = data;
    impl_->added.push_back(std::move(entry));
    // Makes PostUpdate try again for agents that found no mesh before.
    ++generation_;
    // Carves placed earlier may cover the new data, which was added whole.
    if (!impl_->carves.empty()) impl_->carvesChanged = true;
    return NavMeshDataInstance(impl_->added.back().id);
}

bool NavSystem::IsValid(std::uint32_t id) const {
    return id != 0 && std::any_of(impl_->added.begin(), impl_->added.end(),
                                  [&](const AddedData& d) { return d.id == id; });
}

void NavSystem::Remove(std::uint32_t id) {
    auto it = std::find_if(impl_->added.begin(), impl_->added.end(),
                           [&](const AddedData& d) { return d.id == id; });
    if (it == impl_->added.end()) return;
    // Looked up before the removal, as the loop below compares agents' tiles with it.
    const dtMeshTile* tile = impl_->mesh->getTileByRef(it->tile);
    // Agents on this data leave the crowd first: their corridors point into it.
    for (NavAgent* agent : impl_->agents) {
        if (agent->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = impl_->crowd->getAgent(agent->crowdIndex_);
        const dtMeshTile* on = nullptr;
        const dtPoly* poly = nullptr;
        dtPolyRef ref = ag->corridor.getFirstPoly();
        // A corridor with no valid first polygon cannot be stepped either, so its agent is
        // detached along with those on this tile.
        if (!ref || dtStatusFailed(impl_->mesh->getTileAndPolyByRef(ref, &on, &poly)) || on == tile) {
            Detach(*agent);
        }
    }
    // Must come before the erase, which frees the blob the tile points into.
    impl_->mesh->removeTile(it->tile, nullptr, nullptr);
    impl_->added.erase(it);
    ++generation_;
    // Agents whose path ran into the removed data plan again.
    for (NavAgent* agent : impl_->agents) {
        if (agent->crowdIndex_ >= 0 && agent->wantsPath_ && !agent->arrived_)
            agent->SetDestination(agent->destination_);
    }
}

std::uint32_t NavSystem::AddCarve(const Vec3& centre, float radius) {
    // Written as a negation so that NaN is refused too.
    if (!(radius > 0.0f)) return 0;
    const std::uint32_t id = impl_->nextCarveId++;
    impl_->carves.push_back(Carve{id, NavCarve{centre, radius}});
    // Nothing is baked here, so several carves added or removed between two queries cost one
    // rebuild per affected tile.
    impl_->carvesChanged = true;
    return id;
}

void NavSystem::RemoveCarve(std::uint32_t id) {
    if (std::erase_if(impl_->carves, [id](const Carve& c) { return c.id == id; }) > 0) {
        impl_->carvesChanged = true;
    }
}

int NavSystem::carveCount() const {
    return int(impl_->carves.size());
}

void NavSystem::ApplyCarves() const {
    Impl& im = *impl_;
    if (!im.carvesChanged) return;
    // Cleared before the work, so a query made from within it returns here at once instead of
    // starting over.
    im.carvesChanged = false;
    bool replaced = false;
    std::vector<NavCarve> discs;
    std::vector<std::uint32_t> ids;
    for (AddedData& d : im.added) {
        discs.clear();
        ids.clear();
        for (const Carve& c : im.carves) {
            if (!Covers(*d.data, c.disc)) continue;
            discs.push_back(c.disc);
            ids.push_back(c.id);
        }
        // Ids keep the order in which carves were added, so equal lists mean equal cuts and the
        // tile can stay. If carves 3 and 5 cover it and 5 goes, {3} differs from {3, 5} and it is
        // baked with disc 3 alone; when 3 goes too, `discs` is empty and the original returns.
        if (ids == d.carves) continue;
        std::shared_ptr<NavMeshData> carved;
        if (!discs.empty()) {
            if (!d.data->source()) {
                if (!d.warnedNoSource) {
                    Log::Warning(
                        "NavSystem: navigation data without its source input cannot be carved; "
                        "paths may cross what stands on it");
                }
                d.warnedNoSource = true;
                continue;
            }
            carved = d.data->source()->Build(discs);
            // A failed bake keeps the tile now in the mesh, and `d.carves` still describes that
            // tile.
            if (!carved) continue;
        }
        d.carves = ids;
        // The old tile must leave before `d.blob` is overwritten, because Detour still reads and
        // links inside that memory.
        im.mesh->removeTile(d.tile, nullptr, nullptr);
        d.tile = 0;
        d.blob = carved ? carved->tile() : d.data->tile();
        auto* header = reinterpret_cast<dtMeshHeader*>(d.blob.data());
        header->x = 0;
        header->y = 0;
        header->layer = d.layer;
        const dtStatus status = im.mesh->addTile(d.blob.data(), int(d.blob.size()), 0, 0, &d.tile);
        if (dtStatusFailed(status))
            Log::Error("NavSystem: Detour refused carved navigation data ({:#x})", status);
        replaced = true;
    }
    if (!replaced) return;
    // Corridors and targets named polygons of the old tiles.
    for (NavAgent* agent : im.agents) {
        if (agent->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = im.crowd->getAgent(agent->crowdIndex_);
        // Removing a tile changes its salt, so references from before the swap fail this test even
        // though the new tile sits on the same layer. Agents on untouched tiles pass and keep
        // their paths.
        if (!im.mesh->isValidPolyRef(ag->corridor.getFirstPoly()) ||
            (ag->targetRef && !im.mesh->isValidPolyRef(ag->targetRef))) {
            agent->Reseat();
        }
    }
}

bool NavSystem::NearestPoly(const Vec3& p, float reach, std::uint32_t& ref, Vec3& nearest) const {
    ApplyCarves();
    dtPolyRef r = 0;
    if (impl_->added.empty() || !impl_->Nearest(p, reach, r, nearest)) return false;
    ref = r;
    return true;
}

bool NavSystem::ClampToReachable(std::uint32_t fromRef, const Vec3& from, std::uint32_t& targetRef,
                                 Vec3& target) const {
    // Every polygon that can be walked to from `from`; the target is either among them or
    // moves to the nearest point of one of them.
    int count = 0;
    // The radius is large enough to make this a flood over all connected polygons. It applies no
    // carves, so `fromRef` must come from the mesh as it is now.
    dtStatus status =
        impl_->query->findPolysAroundCircle(fromRef, &from.x, 1e9f, &impl_->filter, impl_->reachable.data(),
                                            nullptr, nullptr, &count, kMaxReachablePolys);
    if (dtStatusFailed(status) || count == 0) return false;
    float best = std::numeric_limits<float>::infinity();
    Vec3 bestPoint = target;
    dtPolyRef bestRef = 0;
    for (int i = 0; i < count; ++i) {
        // The target's polygon is connected, so the target stays exactly where it was.
        if (impl_->reachable[size_t(i)] == targetRef) return true;
        Vec3 closest;
        if (dtStatusFailed(impl_->query->closestPointOnPoly(impl_->reachable[size_t(i)], &target.x,
                                                            &closest.x, nullptr))) {
            continue;
        }
        float d = glm::length(closest - target);
        if (d < best) {
            best = d;
            bestPoint = closest;
            bestRef = impl_->reachable[size_t(i)];
        }
    }
    // A region too big to list whole is left to the crowd's own partial path.
    if (!bestRef || dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) return true;
    // Reference and point change together; a point paired with another polygon's reference would
    // make a bad move target.
    targetRef = bestRef;
    target = bestPoint;
    return true;
}

int NavSystem::dataCount() const {
    return int(impl_->added.size());
}

int NavSystem::agentCount() const {
    int n = 0;
    // Counts only agents on the crowd, not those still waiting for mesh, so PostUpdate can skip
    // the step when nobody would move.
    for (NavAgent* a : impl_->agents)
        n += a->crowdIndex_ >= 0 ? 1 : 0;
    return n;
}

bool NavSystem::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) const {
    ApplyCarves();
    hit = NavMeshHit{};
    // The negated test also refuses NaN, with which the widening search would never reach its end.
    if (!(maxDistance >= 0.0f) || impl_->added.empty()) return false;
    dtPolyRef ref = 0;
    Vec3 nearest;
    // A distance of 0 still needs a box with some width to touch a polygon.
    if (!impl_->Nearest(source, std::max(maxDistance, 1e-3f), ref, nearest)) return false;
    float d = glm::length(nearest - source);
    // The search box is taller than a small limit: with a limit of 1, a floor 3 above is found but
    // refused here.
    if (d > maxDistance) return false;
    hit.position = nearest;
    hit.distance = d;
    hit.hit = true;
    return true;
}

bool NavSystem::CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path) const {
    ApplyCarves();
    path.corners.clear();
    path.complete = false;
    if (impl_->added.empty()) return false;
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start, end;
    // Both ends are snapped to the mesh, so the corners start and finish there and not at the raw
    // positions.
    if (!impl_->Nearest(source, 2.0f, startRef, start) || !impl_->Nearest(target, 2.0f, endRef, end))
        return false;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtStatus status = impl_->query->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, polys,
                                             &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    Vec3 goal = end;
    // When the end is out of reach, Detour returns the way to the polygon closest to it. The goal
    // then moves onto that last polygon, since the corner search needs a goal inside the corridor.
    if (polys[count - 1] != endRef) {
        impl_->query->closestPointOnPoly(polys[count - 1], &end.x, &goal.x, nullptr);
    }
    float corners[kMaxPathPolys * 3];
    int cornerCount = 0;
    impl_->query->findStraightPath(&start.x, &goal.x, polys, count, corners, nullptr, nullptr, &cornerCount,
                                   kMaxPathPolys);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    // A partial path still returns true; callers must read `complete`. A route of more than
    // kMaxPathPolys polygons is cut short before endRef and so counts as incomplete.
    path.complete = polys[count - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    return true;
}

bool NavSystem::Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit) const {
    ApplyCarves();
    hit = NavMeshHit{};
    dtPolyRef startRef = 0;
    Vec3 start;
    if (impl_->added.empty() || !impl_->Nearest(source, 0.5f, startRef, start)) return false;
    float t = 0.0f;
    float normal[3];
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(impl_->query->raycast(startRef, &start.x, &target.x, &impl_->filter, &t, normal, polys,
                                             &count, kMaxPathPolys))) {
        return false;
    }
    // Detour reports a huge t when no edge is met, so true means blocked and false covers a clear
    // line as well as a start without mesh nearby.
    if (t > 1.0f) return false;
    // Height is interpolated along the line, not taken from the mesh. From x = 0 to x = 10 on
    // level ground, t = 0.3 gives x = 3 and distance 3.
    hit.position = start + (target - start) * t;
    hit.distance = glm::length(hit.position - start);
    hit.hit = true;
    return true;
}

void NavSystem::Attach(NavAgent& agent) {
    if (!agent.registered_) {
        impl_->agents.push_back(&agent);
        agent.registered_ = true;
    }
    // Noted before the attempt, so a failed join is retried, and its warning repeated, only after
    // data is added or removed and not each frame.
    agent.joinGeneration_ = generation_;
    // An agent with an obstacle radius stays off the crowd; KeepOutOfObstacles handles it instead.
    if (agent.crowdIndex_ >= 0 || agent.obstacleRadius_ > 0.0f || impl_->added.empty()) return;
    ApplyCarves();
    Vec3 p = agent.transform().position();
    float found[3];
    dtPolyRef ref = 0;
    impl_->query->findNearestPoly(&p.x, kJoinExtents, &impl_->filter, &ref, found);
    if (!ref) {
        Log::Warning("NavAgent on \"{}\": no navigation mesh near ({:.2f}, {:.2f}, {:.2f})",
                     agent.sceneObject().name, p.x, p.y, p.z);
        return;
    }
    dtCrowdAgentParams params{};
    agent.FillParams(params);
    int idx = impl_->crowd->addAgent(found, &params);
    if (idx < 0) {
        Log::Error("NavAgent on \"{}\": the crowd is full ({} agents)", agent.sceneObject().name, kMaxAgents);
        return;
    }
    // The slot number is the agent's only link to the crowd, and -1 means none. The object is then
    // moved onto the mesh point where the crowd placed it.
    agent.crowdIndex_ = idx;
    agent.lastWrittenPosition_ = Vec3(found[0], found[1], found[2]);
    agent.transform().SetPosition(agent.lastWrittenPosition_);
}

// Leaves the agent registered, so it can join again later.
void NavSystem::Detach(NavAgent& agent) {
    if (agent.crowdIndex_ >= 0) impl_->crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.arrived_ = false;
}

void NavSystem::Unregister(NavAgent& agent) {
    // The crowd slot is released while crowdIndex_ still names it; only then is the agent's
    // pointer dropped from the list.
    Detach(agent);
    if (agent.carveId_) RemoveCarve(agent.carveId_);
    agent.carveId_ = 0;
    std::erase(impl_->agents, &agent);
    agent.registered_ = false;
}

void NavSystem::KeepOutOf(const Vec3& o, float radius, const NavAgent* self) {
    dtCrowd& crowd = *impl_->crowd;
    const dtQueryFilter* filter = crowd.getFilter(0);
    for (NavAgent* other : impl_->agents) {
        if (other == self || !other->IsAlive() || other->crowdIndex_ < 0) continue;
        dtCrowdAgent* a = crowd.getEditableAgent(other->crowdIndex_);
        // Works on the ground plane: the second component of each Vec2 here is world z.
        Vec2 away(a->npos[0] - o.x, a->npos[2] - o.z);
        // With an obstacle of 0.5 and a walker of 0.4, reach is 0.9, so a walker 0.3 from the
        // centre is put at 0.9 in the same direction.
        const float reach = radius + std::max(other->radius, 0.01f);
        const float d = glm::length(away);
        if (d >= reach) continue;
        if (d > 1e-4f) {
            away /= d;
        } else {
            const Vec2 v(a->vel[0], a->vel[2]);
            // On the very centre there is no direction to push, so the walker goes back the way it
            // came, or along +x if it stands still.
            away = glm::length(v) > 1e-4f ? -glm::normalize(v) : Vec2(1.0f, 0.0f);
        }
        const float target[3] = {o.x + away.x * reach, a->npos[1], o.z + away.y * reach};
        // Moving through the corridor keeps the walker on the mesh: a wall behind it stops the
        // push short, and the position reached is copied back into npos.
        a->corridor.movePosition(target, impl_->query, filter);
        dtVcopy(a->npos, a->corridor.getPos());
        // No pressing on into it: the walker goes on along its edge, and one heading straight at
        // it turns aside rather than stand there.
        const Vec2 v(a->vel[0], a->vel[2]);
        const float into = glm::dot(v, away);
        if (into < 0.0f) {
            Vec2 along = v - into * away;
            const float speed = glm::length(v);
            // Holds for headings within 30 degrees of straight in. With away (1, 0) and v (-2,
            // 0.5), along is (0, 0.5), shorter than half of 2.06, so the walker turns to (0, 2.06)
            // and keeps its speed.
            if (glm::length(along) < 0.5f * speed) {
                Vec2 side(-away.y, away.x);
                if (glm::dot(side, along) < 0.0f) side = -side;
                along = side * speed;
            }
            a->vel[0] = along.x;
            a->vel[2] = along.y;
        }
    }
}

void NavSystem::KeepOutOfObstacles() {
    // Positions are read from the transforms, because neither kind of obstacle is moved by the
    // crowd.
    for (NavAgent* obstacle : impl_->agents) {
        if (obstacle->IsAlive() && obstacle->obstacleRadius_ > 0.0f)
            KeepOutOf(obstacle->transform().position(), obstacle->obstacleRadius_, obstacle);
    }
    for (NavObstacle* body : impl_->bodies) {
        if (body->IsAlive() && body->radius > 0.0f)
            KeepOutOf(body->transform().position(), body->radius, nullptr);
    }
}

void NavSystem::PostUpdate() {
    ApplyCarves();
    auto& agents = impl_->agents;
    for (size_t i = 0; i < agents.size(); ++i) {
        NavAgent& a = *agents[i];
        if (!a.IsAlive()) continue;
        if (a.crowdIndex_ < 0) {
            // An agent that joins here misses BeforeStep this frame but is still moved by the step
            // and gets AfterStep.
            if (a.joinGeneration_ != generation_) Attach(a);
            continue;
        }
        a.BeforeStep();
    }
    float dt = Time::deltaTime;
    // With the clock stopped the crowd stands still, while BeforeStep and AfterStep still run.
    if (dt > 0.0f && agentCount() > 0) {
        impl_->crowd->update(dt, nullptr);
        // Comes after the step, which knows nothing of these circles, and before AfterStep, so
        // agents see the corrected positions.
        KeepOutOfObstacles();
    }
    for (size_t i = 0; i < agents.size(); ++i) {
        NavAgent& a = *agents[i];
        if (a.IsAlive() && a.crowdIndex_ >= 0) a.AfterStep(dt);
    }
}

}  // namespace peekaboo
