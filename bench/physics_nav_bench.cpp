// One frame of the collision and navigation layer in the demo arena, as a match uses it: seven
// agents walking between points past three coin triggers, twelve wall rays from the seeker, one
// capsule move for the player. Counts every heap allocation of a frame once running: operator new, and
// Bullet's and Detour's own allocators, which do not go through it. Also the time to bake the arena.
#include <benchmark/benchmark.h>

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
#include "support/DemoArena.h"

#include "support/AllocationCounter.h"

namespace {

long long arrivals = 0;

}  // namespace

namespace peekaboo {
namespace {

struct Headless {
    Headless() : engine(Config()) {
        scene = &engine.world().CreateScene("Bench", 0);
        engine.world().SetActiveScene(*scene);
    }
    static EngineConfig Config() {
        EngineConfig c;
        c.fixedDt = 0.02f;
        c.seed = 1;
        c.consoleLog = false;
        c.dataDir = (std::filesystem::temp_directory_path() / "peekaboo-physics-nav-bench").string();
        return c;
    }
    Engine engine;
    Scene* scene = nullptr;
};

// Walks an agent round a fixed tour of points, the next one on arrival, as the computer drivers do.
class Wanderer : public Component {
  public:
    NavAgent* agent = nullptr;
    int next = 0;

    void Update() override {
        static const Vec3 kTour[] = {{-10, 0, -10}, {10, 0, 12}, {-12, 0, 11},
                                     {9, 0, -12},   {-3, 0, 3},  {5, 0, 5}};
        Vec3 v = agent->velocity();
        bool arrived = !agent->pathPending() &&
                       agent->remainingDistance() <= agent->stoppingDistance + 0.01f &&
                       (!agent->hasPath() || glm::dot(v, v) <= 0.01f);
        if (!arrived) return;
        agent->SetDestination(kTour[next]);
        ++arrivals;
        next = (next + 1) % 6;
    }
};

// The seeker's twelve wall rays (catch tests and the vision fan) and the player's capsule move.
class FrameLoad : public Component {
  public:
    Transform* seeker = nullptr;
    CharacterMover* player = nullptr;
    int hits = 0;
    float heading = 0.0f;

    void Update() override {
        const int walls = LayerMask::Of(Layers::kWall) | LayerMask::Of(Layers::kDoor);
        Vec3 eye = seeker->position() + Vec3(0, 0.5f, 0);
        for (int i = 0; i < 12; ++i) {
            float a = (float(i) * 30.0f) * math::kDeg2Rad;
            RaycastHit hit;
            if (Physics::Raycast(eye, Vec3(std::sin(a), 0, std::cos(a)), 5.0f, walls, hit)) ++hits;
        }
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
        c.transform().SetPosition(Vec3(-6.0f + 2.0f * float(i), 0, -2.0f));
        c.AddComponent<RigidBody>();
        auto& body = c.AddComponent<CapsuleCollider>();
        body.center = {0, 0.5f, 0};
        body.radius = 0.3f;
        body.height = 1.0f;
        auto& agent = c.AddComponent<NavAgent>();
        agent.radius = 0.1f;
        auto& wanderer = c.AddComponent<Wanderer>();
        wanderer.agent = &agent;
        wanderer.next = i % 6;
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
        part.transform().SetLocalPosition(
            Vec3(float(i % 10) * 3.0f - 15.0f, 1.0f, float(i / 10) * 3.0f - 15.0f));
        part.transform().SetLocalScale(Vec3(1.0f, 2.0f, 0.5f));
        part.AddComponent<BoxCollider>();
    }
    const int walls = LayerMask::Of(Layers::kWall) | LayerMask::Of(Layers::kDoor);
    int hits = 0;
    float a = 0.0f;
    for (auto _ : state) {
        a += 0.1f;
        RaycastHit hit;
        if (Physics::Raycast(Vec3(0.5f, 0.5f, 0.5f), Vec3(std::sin(a), 0, std::cos(a)), 5.0f, walls, hit))
            ++hits;
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_WallRayInLevel)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace peekaboo

BENCHMARK_MAIN();
