// One frame of the collision and navigation layer as a match uses it: seven agents walking between
// points past coin triggers, wall rays from the seeker, one capsule move for the player. In the demo
// arena, and on the real level 12 (its walls, doors, props and coins, its hiding points as the
// tour, eighteen rays a frame) beside the same work done directly with Bullet and Detour in this
// binary; the program prints the ratio of the two. Counts every heap allocation of a frame once
// running: operator new, malloc, and Bullet's and Detour's own allocators. Also the time to bake the
// arena.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/content/LevelLayout.h"
#include "game/content/LevelLibrary.h"
#include "game/match/LevelController.h"
#include "game/match/LevelTemplate.h"
#include "support/DemoArena.h"

#include "support/AllocationCounter.h"

namespace {

// Raised by each TourWalker in whichever benchmark is running and not reset between them, so a
// benchmark notes the value after its warm-up and reports the difference.
long long arrivals = 0;

}  // namespace

namespace peekaboo {
namespace {

// The scene belongs to the engine's world and is held here only by pointer. Whatever the scene's
// components point at must outlive this struct, so such data is declared before it.
struct Headless {
    Headless() : engine(Config()) {
        scene = &engine.world().CreateScene("Bench", 0);
        engine.world().SetActiveScene(*scene);
    }
    static EngineConfig Config() {
        EngineConfig c;
        // Equal to kFrameDt, which the direct side hands to its crowd; the two must change
        // together or the ratio compares frames of different length.
        c.fixedDt = 0.02f;
        c.seed = 1;
        c.consoleLog = false;
        c.dataDir = (std::filesystem::temp_directory_path() / "peekaboo-physics-nav-bench").string();
        return c;
    }
    Engine engine;
    Scene* scene = nullptr;
};

// The demo arena's tour.
const std::vector<Vec3> kArenaTour{{-10, 0, -10}, {10, 0, 12}, {-12, 0, 11},
                                   {9, 0, -12},   {-3, 0, 3},  {5, 0, 5}};

// Walks an agent round a tour of points, the next one on arrival, as the computer drivers do.
class TourWalker : public Component {
  public:
    NavAgent* agent = nullptr;
    // Not owned. It must be set before the first Update and must not be empty, since the index
    // wraps by a modulo of its size.
    const std::vector<Vec3>* tour = nullptr;
    int next = 0;

    void Update() override {
        Vec3 v = agent->velocity();
        // While a path is pending the remaining distance says nothing about the new goal, so that
        // is ruled out first. The speed test is on the square: 0.01 means at most 0.1 units a
        // second, so an agent still coasting in has not arrived yet.
        bool arrived = !agent->pathPending() &&
                       agent->remainingDistance() <= agent->stoppingDistance + 0.01f &&
                       (!agent->hasPath() || glm::dot(v, v) <= 0.01f);
        if (!arrived) return;
        agent->SetDestination((*tour)[size_t(next)]);
        ++arrivals;
        // `next` names the point to be sent to on the coming arrival, so it moves on after use. On
        // a tour of six it runs 4, 5, 0, 1.
        next = (next + 1) % int(tour->size());
    }
};

// The seeker's wall rays (catch tests and the vision fan), evenly round it, and the player's
// capsule move.
class FrameLoad : public Component {
  public:
    Transform* seeker = nullptr;
    CharacterMover* player = nullptr;
    int rays = 12;
    float rayLength = 5.0f;
    // Added up only so that the benchmark can read it at the end and the ray results count as
    // used.
    int hits = 0;
    float heading = 0.0f;

    void Update() override {
        const int walls = LayerMask::Of(Layers::kWall) | LayerMask::Of(Layers::kDoor);
        Vec3 eye = seeker->position() + Vec3(0, 0.5f, 0);
        // 12 rays stand 30 degrees apart, 18 rays 20 degrees. Ray 0 points along +z, because the
        // sine goes to x and the cosine to z.
        const float step = 360.0f / float(rays);
        for (int i = 0; i < rays; ++i) {
            float a = (float(i) * step) * math::kDeg2Rad;
            RaycastHit hit;
            if (Physics::Raycast(eye, Vec3(std::sin(a), 0, std::cos(a)), rayLength, walls, hit)) ++hits;
        }
        // Turning 0.7 degrees a frame takes the player round a full circle in about 514 frames, so
        // its move keeps meeting different surroundings instead of pressing on one wall.
        heading += 0.7f;
        float a = heading * math::kDeg2Rad;
        player->SimpleMove(Vec3(std::sin(a), 0, std::cos(a)) * 4.0f);
    }
};

void BM_ArenaNavMeshBuild(benchmark::State& state) {
    Headless h;
    DemoArena arena;
    SceneObject& root = arena.Build(*h.scene);
    for (auto _ : state) {
        // The arena is built once, outside the loop. The baked data lives for one iteration, so
        // releasing it is timed along with the bake.
        auto data = DemoArena::BakeNavMesh(root);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ArenaNavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_MatchFrame(benchmark::State& state) {
    Headless h;
    DemoArena arena;
    SceneObject& root = arena.Build(*h.scene);
    auto data = DemoArena::BakeNavMesh(root);
    NavMeshDataInstance instance = h.engine.world().GetSystem<NavSystem>().AddNavMeshData(data);
    if (!instance.valid()) {
        state.SkipWithError("the arena gave no navigation data");
        return;
    }

    Transform* seeker = nullptr;
    for (int i = 0; i < 7; ++i) {
        SceneObject& c = h.scene->CreateObject("Character");
        c.layer = Layers::kCharacter;
        // A row along x, two units apart: character 0 stands at -6, character 6 at 6.
        c.transform().SetPosition(Vec3(-6.0f + 2.0f * float(i), 0, -2.0f));
        c.AddComponent<RigidBody>();
        auto& body = c.AddComponent<CapsuleCollider>();
        body.center = {0, 0.5f, 0};
        body.radius = 0.3f;
        body.height = 1.0f;
        auto& agent = c.AddComponent<NavAgent>();
        agent.radius = 0.1f;
        auto& walker = c.AddComponent<TourWalker>();
        walker.agent = &agent;
        walker.tour = &kArenaTour;
        // Spreads the agents over the tour. With six points, agent 6 shares its first goal with
        // agent 0 and the others each have their own.
        walker.next = i % int(kArenaTour.size());
        // The first character made serves as the seeker, so the rays start from a moving agent.
        if (!seeker) seeker = &c.transform();
    }
    // Three coins on the tours: trigger overlaps begin and end as the agents pass.
    for (const Vec3& at : {Vec3(-10, 0.5f, -10), Vec3(10, 0.5f, 12), Vec3(-3, 0.5f, 3)}) {
        SceneObject& coin = h.scene->CreateObject("Coin");
        coin.layer = Layers::kTrigger;
        coin.transform().SetPosition(at);
        auto& trigger = coin.AddComponent<SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 0.6f;
    }
    SceneObject& p = h.scene->CreateObject("Player");
    p.transform().SetPosition({3, 0.1f, 3});
    auto& mover = p.AddComponent<CharacterMover>();
    mover.center = {0, 0.4f, 0};
    mover.radius = 0.5f;
    mover.height = 0.8f;
    auto& load = h.scene->CreateObject("Load").AddComponent<FrameLoad>();
    load.seeker = seeker;
    load.player = &mover;

    // Warm up: paths planned, pools and buffers at their working size.
    for (int i = 0; i < 500; ++i)
        h.engine.RunFrame();
    // Read after the warm-up, so the growth of buffers in those 500 frames is not averaged into
    // the result.
    const long long before = peekaboo::testing::AllocationCount();
    const long long arrivedBefore = arrivals;
    for (auto _ : state)
        h.engine.RunFrame();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        double(peekaboo::testing::AllocationCount() - before) / double(state.iterations()));
    state.counters["agents"] = h.engine.world().GetSystem<NavSystem>().agentCount();
    // Points reached while measured: the agents really walk their tours.
    state.counters["arrivals"] = double(arrivals - arrivedBefore);
    benchmark::DoNotOptimize(load.hits);
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

// A level's worth of wall boxes, two levels below the level root as the level templates lay them
// out: the cost of one wall ray, sync included.
void BM_WallRayInLevel(benchmark::State& state) {
    Headless h;
    SceneObject& root = h.scene->CreateObject("Level");
    SceneObject& geometry = h.scene->CreateObject("Geometry", &root);
    const int boxes = int(state.range(0));
    for (int i = 0; i < boxes; ++i) {
        SceneObject& part = h.scene->CreateObject("Wall", &geometry);
        part.layer = Layers::kWall;
        // A grid ten wide with 3 units between centres; `i / 10` is meant as a whole-number
        // division. Box 23 is column 3, row 2, at x -6, z -9. With 20 boxes the rows stand at z
        // -15 and -12, beyond the 5 units a ray reaches from its origin, while 100 boxes surround
        // that origin.
        part.transform().SetLocalPosition(
            Vec3(float(i % 10) * 3.0f - 15.0f, 1.0f, float(i / 10) * 3.0f - 15.0f));
        part.transform().SetLocalScale(Vec3(1.0f, 2.0f, 0.5f));
        part.AddComponent<BoxCollider>();
    }
    const int walls = LayerMask::Of(Layers::kWall) | LayerMask::Of(Layers::kDoor);
    int hits = 0;
    float a = 0.0f;
    for (auto _ : state) {
        // In radians, so about 63 rays make one turn.
        a += 0.1f;
        RaycastHit hit;
        if (Physics::Raycast(Vec3(0.5f, 0.5f, 0.5f), Vec3(std::sin(a), 0, std::cos(a)), 5.0f, walls, hit))
            ++hits;
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_WallRayInLevel)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

// ---- The real level 12, through the engine and done directly with Bullet and Detour ----

constexpr int kLevel12Agents = 7;
// RawLevel::Frame spaces its rays by a fixed 20 degrees, which is 360 / 18. A change here needs
// the same change there, or the direct side's rays no longer go evenly round.
constexpr int kLevel12Rays = 18;
constexpr float kRayLength = 5.0f;
constexpr float kFrameDt = 0.02f;

// Nanoseconds a frame of each side, for the ratio printed at the end.
double engineFrameNs = 0.0;
// Zero means that this side has not been measured, which main checks before it divides.
double rawFrameNs = 0.0;

// Loads the data both sides share. A failure leaves `nav` null and `tour` empty instead of
// throwing, so callers must ask ok() before using either. The file is a copy and the navigation
// data is shared, so both stay valid once the loaded templates are gone.
struct Level12 {
    LevelFile file;
    std::shared_ptr<NavMeshData> nav;
    std::vector<Vec3> tour;  // the hiding points
    Vec3 spawn{0.0f};

    Level12() {
        auto levels = LevelTemplate::LoadFolder(LevelLibrary::DefaultFolder());
        if (levels.size() < 12) return;
        file = levels[11]->file();
        nav = levels[11]->BakedNavMesh();
        // The level file is a flat plan: its y is the world's z.
        for (const Vec2& p : file.hidingPoints)
            tour.push_back(Vec3(p.x, 0.0f, p.y));
        spawn = Vec3(file.spawn.x, 0.0f, file.spawn.y);
    }
    bool ok() const { return nav && !tour.empty(); }
    // A grid three wide around the spawn, 0.8 apart, used by both sides so that their agents begin
    // alike. Agent 0 is offset by (-0.8, -0.8) in x and z, agent 4 stands on the spawn itself,
    // agent 6 is offset by (-0.8, 0.8).
    Vec3 Start(int i) const { return spawn + Vec3(float(i % 3) - 1.0f, 0.0f, float(i / 3) - 1.0f) * 0.8f; }
};

// Runs one side's frame under the benchmark loop. The first readings are taken inside the first
// iteration and the last allocation count inside the last one, so what the benchmark library
// allocates around the loop stays out of the figure.
template <typename Frame>
void TimeFrames(benchmark::State& state, Frame&& frame, double& nsPerFrame) {
    long long frames = 0;
    long long before = 0;
    long long last = 0;
    auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (frames == 0) {
            before = peekaboo::testing::AllocationCount();
            started = std::chrono::steady_clock::now();
        }
        frame();
        ++frames;
        last = peekaboo::testing::AllocationCount();
    }
    const double ns = double(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started)
            .count());
    // The library may call a benchmark several times with growing iteration counts; each call
    // overwrites this, so the last one is what main prints.
    nsPerFrame = frames ? ns / double(frames) : 0.0;
    state.counters["allocs_per_frame"] = frames ? double(last - before) / double(frames) : 0.0;
}

void BM_Level12Frame(benchmark::State& state) {
    // Declared before the engine because the walkers keep a pointer to its tour.
    Level12 level;
    if (!level.ok()) {
        state.SkipWithError("level 12 did not load");
        return;
    }
    Headless h;
    LevelTemplate source(level.file);
    Ref<LevelController> instance = source.Instantiate(*h.scene);
    NavMeshDataInstance data = h.engine.world().GetSystem<NavSystem>().AddNavMeshData(level.nav);
    if (!instance || !data.valid()) {
        state.SkipWithError("level 12 gave no navigation data");
        return;
    }
    Transform* seeker = nullptr;
    for (int i = 0; i < kLevel12Agents; ++i) {
        SceneObject& c = h.scene->CreateObject("Character");
        c.layer = Layers::kCharacter;
        c.transform().SetPosition(level.Start(i));
        c.AddComponent<RigidBody>();
        auto& body = c.AddComponent<CapsuleCollider>();
        body.center = {0, 0.5f, 0};
        body.radius = 0.3f;
        body.height = 1.0f;
        auto& agent = c.AddComponent<NavAgent>();
        agent.radius = 0.1f;
        auto& walker = c.AddComponent<TourWalker>();
        walker.agent = &agent;
        walker.tour = &level.tour;
        walker.next = i % int(level.tour.size());
        if (!seeker) seeker = &c.transform();
    }
    SceneObject& p = h.scene->CreateObject("Player");
    p.transform().SetPosition(level.spawn + Vec3(0, 0.1f, 0));
    auto& mover = p.AddComponent<CharacterMover>();
    mover.center = {0, 0.4f, 0};
    mover.radius = 0.5f;
    mover.height = 0.8f;
    auto& load = h.scene->CreateObject("Load").AddComponent<FrameLoad>();
    load.seeker = seeker;
    load.player = &mover;
    load.rays = kLevel12Rays;
    load.rayLength = kRayLength;
    for (int i = 0; i < 500; ++i)
        h.engine.RunFrame();
    const long long arrivedBefore = arrivals;
    TimeFrames(
        state, [&] { h.engine.RunFrame(); }, engineFrameNs);
    state.counters["agents"] = h.engine.world().GetSystem<NavSystem>().agentCount();
    state.counters["colliders"] = Physics::CurrentWorld().colliderCount();
    state.counters["arrivals"] = double(arrivals - arrivedBefore);
    benchmark::DoNotOptimize(load.hits);
}
BENCHMARK(BM_Level12Frame)->Unit(benchmark::kMicrosecond);

// The same frame without the engine: a Bullet collision world of the level's boxes and coin
// spheres, a Detour crowd on the same navigation tile, seven capsules put where the crowd's agents
// are, their coin overlaps, eighteen rays and a capsule move of four sweeps and an overlap test.
struct RawLevel {
    // One bit each. Bullet lets two objects meet only if each one's group is in the other's mask.
    // Solids and coins accept kBody alone, and bodies accept solids and coins but not one another.
    static constexpr int kSolid = 1;
    static constexpr int kCoin = 2;
    static constexpr int kBody = 4;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    // Keeps pointers to the three members above, so they must be declared, and thus built, before
    // it and destroyed after it.
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // Borrowed from `objects`, in agent order. The objects live on the heap, so these stay valid
    // as that vector grows.
    std::vector<btCollisionObject*> bodies;
    btCapsuleShape bodyShape{0.3f, 0.4f};
    // Bullet's capsule height leaves out the round ends. The engine's player is 0.8 high with
    // radius 0.5, which leaves no straight part, so a sliver of 0.01 is used and the whole is 1.01
    // tall.
    btCapsuleShape playerShape{0.5f, 0.01f};
    // Not added to the world: it is only handed to the tests, so the player's sweeps cannot hit
    // it.
    btCollisionObject player;
    btTransform playerAt;

    dtNavMesh* mesh = dtAllocNavMesh();
    dtCrowd* crowd = dtAllocCrowd();
    // Detour works in this buffer and writes its links there, so it is a private copy of the
    // shared tile and must live as long as the mesh.
    std::vector<unsigned char> tile;
    std::vector<int> next;
    const std::vector<Vec3>* tour = nullptr;
    int hits = 0;
    int overlaps = 0;
    float heading = 0.0f;

    // The world and the object hold bare pointers; ownership moves into the two vectors. Moving a
    // unique_ptr leaves its target in place, so those pointers and the returned reference stay
    // good.
    btCollisionObject& Add(std::unique_ptr<btCollisionShape> shape, const btTransform& at, int group,
                           int mask) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(at);
        world.addCollisionObject(object.get(), group, mask);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
        return *objects.back();
    }

    bool Build(const Level12& level) {
        // Moving a box then only updates the tree; the pair search waits for
        // calculateOverlappingPairs, once a frame.
        broadphase.m_deferedcollide = true;
        const LevelLayout layout(level.file);
        for (const LevelBox& box : layout.boxes()) {
            Quat q = math::YawRotation(box.yaw);
            Add(std::make_unique<btBoxShape>(btVector3(box.size.x, box.size.y, box.size.z) * 0.5f),
                btTransform(btQuaternion(q.x, q.y, q.z, q.w),
                            btVector3(box.center.x, box.center.y, box.center.z)),
                kSolid, kBody);
        }
        for (const LevelCoin& coin : level.file.coins) {
            Add(std::make_unique<btSphereShape>(0.6f),
                btTransform(btQuaternion::getIdentity(), btVector3(coin.position.x, 0.5f, coin.position.y)),
                kCoin, kBody);
        }
        tile = level.nav->tile();
        dtNavMeshParams params{};
        // One huge cell around the origin, so any position in a level falls in cell 0: x = 10
        // gives floor(100010 / 200000) = 0.
        params.tileWidth = params.tileHeight = 200000.0f;
        params.orig[0] = params.orig[2] = -100000.0f;
        // 64 tiles take 6 bits and 65536 polygons 16. A 32-bit polygon reference then has 10 bits
        // left for its salt, the least Detour accepts, so raising either limit makes init fail.
        params.maxTiles = 64;
        params.maxPolys = 1 << 16;
        if (dtStatusFailed(mesh->init(&params))) return false;
        // Flags of 0 leave the buffer's ownership here; Detour will not free it.
        if (dtStatusFailed(mesh->addTile(tile.data(), int(tile.size()), 0, 0, nullptr))) return false;
        if (!crowd->init(kLevel12Agents + 1, 2.0f, mesh)) return false;
        tour = &level.tour;
        const dtQueryFilter* filter = crowd->getFilter(0);
        const float extents[3] = {1.0f, 2.0f, 1.0f};
        for (int i = 0; i < kLevel12Agents; ++i) {
            dtCrowdAgentParams p{};
            p.radius = 0.1f;
            p.height = 2.0f;
            p.maxAcceleration = 8.0f;
            p.maxSpeed = 3.5f;
            p.collisionQueryRange = 1.2f;
            p.pathOptimizationRange = 5.0f;
            p.separationWeight = 2.0f;
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
            const Vec3 at = level.Start(i);
            const float pos[3] = {at.x, at.y, at.z};
            // The index returned is checked only for failure. A fresh crowd fills its slots in
            // order, so agent i gets slot i, which `next`, `bodies` and Frame rely on.
            if (crowd->addAgent(pos, &p) < 0) return false;
            next.push_back(i % int(tour->size()));
            Retarget(i, *filter, extents);
            // 0.4 between the end centres plus two radii of 0.3 gives the 1.0 height of the
            // engine's characters.
            auto shape = std::make_unique<btCapsuleShape>(0.3f, 0.4f);
            bodies.push_back(&Add(std::move(shape), btTransform::getIdentity(), kBody, kSolid | kCoin));
        }
        player.setCollisionShape(&playerShape);
        playerAt = btTransform(btQuaternion::getIdentity(), btVector3(level.spawn.x, 0.6f, level.spawn.z));
        return true;
    }
    ~RawLevel() {
        // Members go in reverse order, so the objects die before the world, whose destructor still
        // visits those left in it. They have to be taken out first.
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
        dtFreeCrowd(crowd);
        dtFreeNavMesh(mesh);
    }

    void Retarget(int i, const dtQueryFilter& filter, const float* extents) {
        const Vec3& to = (*tour)[size_t(next[size_t(i)])];
        const float target[3] = {to.x, to.y, to.z};
        dtPolyRef ref = 0;
        float nearest[3];
        crowd->getNavMeshQuery()->findNearestPoly(target, extents, &filter, &ref, nearest);
        if (ref) crowd->requestMoveTarget(i, ref, nearest);
        // Moves on even when no polygon was near the point, so a later call tries the next point
        // instead of the same one.
        next[size_t(i)] = (next[size_t(i)] + 1) % int(tour->size());
    }

    struct Overlaps : btCollisionWorld::ContactResultCallback {
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Bullet also reports points that are merely close; a negative distance means real
            // penetration. This counts contact points, not pairs of objects.
            if (cp.getDistance() < 0) ++count;
            return 0;
        }
        int count = 0;
    };

    void Frame() {
        crowd->update(kFrameDt, nullptr);
        const dtQueryFilter* filter = crowd->getFilter(0);
        const float extents[3] = {1.0f, 2.0f, 1.0f};
        for (int i = 0; i < kLevel12Agents; ++i) {
            const dtCrowdAgent* ag = crowd->getAgent(i);
            const float* v = ag->vel;
            // The direct counterpart of TourWalker's test: the path is settled, no corner is left
            // to steer to, and the speed is at most 0.1.
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners == 0 &&
                v[0] * v[0] + v[2] * v[2] <= 0.01f) {
                Retarget(i, *filter, extents);
            }
            // The crowd gives the position at the feet; half the capsule's height lifts it to the
            // centre.
            bodies[size_t(i)]->setWorldTransform(btTransform(
                btQuaternion::getIdentity(), btVector3(ag->npos[0], ag->npos[1] + 0.5f, ag->npos[2])));
            // Setting the transform does not tell the broadphase; without this the coin test would
            // search around the body's old place.
            world.updateSingleAabb(bodies[size_t(i)]);
        }
        broadphase.calculateOverlappingPairs(&dispatcher);
        for (btCollisionObject* body : bodies) {
            Overlaps coins;
            coins.m_collisionFilterGroup = kBody;
            coins.m_collisionFilterMask = kCoin;
            world.contactTest(body, coins);
            overlaps += coins.count;
        }
        const dtCrowdAgent* seeker = crowd->getAgent(0);
        const btVector3 eye(seeker->npos[0], seeker->npos[1] + 0.5f, seeker->npos[2]);
        for (int i = 0; i < kLevel12Rays; ++i) {
            float a = (float(i) * 20.0f) * math::kDeg2Rad;
            btVector3 to = eye + btVector3(std::sin(a), 0, std::cos(a)) * kRayLength;
            btCollisionWorld::ClosestRayResultCallback ray(eye, to);
            // The callback's default group is bit 1, which the solids' mask of kBody refuses, so
            // without this line no wall would be hit.
            ray.m_collisionFilterGroup = kBody;
            ray.m_collisionFilterMask = kSolid;
            // The precision the game's rays ask for.
            ray.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                          btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            world.rayTest(eye, to, ray);
            if (ray.hasHit()) ++hits;
        }
        heading += 0.7f;
        float a = heading * math::kDeg2Rad;
        const btVector3 step = btVector3(std::sin(a), 0, std::cos(a)) * (4.0f * kFrameDt);
        const btVector3 down(0, -0.3f, 0);
        // Forward, half as far, up 0.3 and down 0.3. Only the first can move the player; the
        // others are there for their cost.
        const btVector3 sweeps[4] = {step, step * 0.5f, -down, down};
        for (const btVector3& d : sweeps) {
            btTransform to = playerAt;
            to.setOrigin(playerAt.getOrigin() + d);
            btCollisionWorld::ClosestConvexResultCallback sweep(playerAt.getOrigin(), to.getOrigin());
            sweep.m_collisionFilterGroup = kBody;
            sweep.m_collisionFilterMask = kSolid;
            world.convexSweepTest(&playerShape, playerAt, to, sweep);
            // Compares addresses, so `d` must stay a reference. A blocked player keeps its place
            // and tries again next frame, 0.7 degrees further round.
            if (!sweep.hasHit() && &d == &sweeps[0]) playerAt.setOrigin(to.getOrigin());
        }
        player.setWorldTransform(playerAt);
        Overlaps penetration;
        penetration.m_collisionFilterGroup = kBody;
        penetration.m_collisionFilterMask = kSolid;
        world.contactTest(&player, penetration);
        overlaps += penetration.count;
    }
};

void BM_Level12RawFrame(benchmark::State& state) {
    Level12 level;
    RawLevel raw;
    // The order matters: Build reads `nav` and takes a modulo by the tour's size, so ok() has to
    // hold first.
    if (!level.ok() || !raw.Build(level)) {
        state.SkipWithError("level 12 could not be set up");
        return;
    }
    // As many warm-up frames as the engine's side runs, so both are measured after the same ten
    // seconds of simulated time.
    for (int i = 0; i < 500; ++i)
        raw.Frame();
    TimeFrames(
        state, [&] { raw.Frame(); }, rawFrameNs);
    benchmark::DoNotOptimize(raw.hits);
    benchmark::DoNotOptimize(raw.overlaps);
}
BENCHMARK(BM_Level12RawFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace peekaboo

// Written out instead of BENCHMARK_MAIN because the ratio can be printed only after both level 12
// benchmarks have run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    using peekaboo::engineFrameNs;
    using peekaboo::rawFrameNs;
    // A filter on the command line may leave out either side; its time is then still zero and the
    // line is skipped. With 30000 ns against 20000 ns the ratio printed is 1.50.
    if (engineFrameNs > 0.0 && rawFrameNs > 0.0) {
        std::printf(
            "level 12 collision+navigation frame: engine %.2f us, Bullet+Detour directly %.2f us, ratio "
            "%.2f\n",
            engineFrameNs / 1000.0, rawFrameNs / 1000.0, engineFrameNs / rawFrameNs);
    }
    return 0;
}
