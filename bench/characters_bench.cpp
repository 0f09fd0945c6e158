// The characters' share of a steady match frame in the demo arena: six computer hiders wandering
// and checking for rescues, the computer seeker patrolling with its catch and hearing scans on
// every hider, and the vision fan rebuilt from its rays. Counts the heap allocations of a frame
// once the match has run for a second (operator new, and Bullet's and Detour's own allocators).
// The hiders are shielded from capture so every frame is alike; a catch or a release is an event
// that may allocate (a delayed routine for the cage text, callback copies).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavSystem.h"
#include "engine/render/MeshHolder.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/CharacterTemplates.h"
#include "game/characters/HidePositionManager.h"
#include "game/characters/Hider.h"
#include "game/characters/HiderAIController.h"
#include "game/characters/Seeker.h"
#include "game/characters/SeekerAIController.h"
#include "game/content/SkinLibrary.h"
#include "game/vision/RadarController.h"
#include "support/DemoArena.h"

#include "game/scenes/GameAudio.h"
#include "support/AllocationCounter.h"

namespace {}  // namespace

namespace peekaboo {
namespace {

EngineConfig Config() {
    EngineConfig c;
    c.fixedDt = 0.02f;
    c.seed = 1;
    c.consoleLog = false;
    c.dataDir = (std::filesystem::temp_directory_path() / "peekaboo-characters-bench").string();
    return c;
}

// A running Hide-mode-like match of computer characters in the demo arena, with the vision fan.
struct Match {
    Match() : engine(Config()) {
        scene = &engine.world().CreateScene("Bench", 0);
        engine.world().SetActiveScene(*scene);
        SceneObject& arena = DemoArena{}.Build(*scene);
        engine.world().GetSystem<NavSystem>().AddNavMeshData(DemoArena::BakeNavMesh(arena));

        SceneObject& points = scene->CreateObject("HidePoints");
        points.SetActive(false);
        for (const Vec3& p : {Vec3(-10, 0, -10), Vec3(10, 0, 12), Vec3(-12, 0, 11), Vec3(9, 0, -12),
                              Vec3(-4, 0, 4), Vec3(5, 0, 5)}) {
            scene->CreateObject("Point", &points).transform().SetLocalPosition(p);
        }
        points.AddComponent<HidePositionManager>();
        points.SetActive(true);

        const SkinLibrary skins = SkinLibrary::LoadFile(SkinLibrary::DefaultPath());
        CharacterManager& roster = CharacterManager::Instance();
        roster.hiderTemplate = CharacterTemplates::MakeHiderTemplate(skins, *GameAudio::Mixer());
        roster.seekerTemplate = CharacterTemplates::MakeSeekerTemplate(skins, *GameAudio::Mixer());
        roster.Spawn();
        Seeker& seeker = *roster.seeker;
        seeker.transform().SetPosition(Vec3(5.0f, 0.0f, -2.0f));
        for (size_t i = 0; i < roster.hiders.size(); ++i) {
            Hider& hider = *roster.hiders[i];
            const float a = static_cast<float>(i) * 1.047f;
            hider.transform().SetPosition(Vec3(5.0f + 1.6f * std::cos(a), 0.0f, -2.0f + 1.6f * std::sin(a)));
            hider.canBeCaught = false;
            NavAgent& agent = hider.sceneObject().AddComponent<NavAgent>();
            hider.sceneObject().AddComponent<HiderAIController>().Setup(hider, agent);
            hider.StartGame();
        }
        NavAgent& agent = seeker.sceneObject().AddComponent<NavAgent>();
        seeker.sceneObject().AddComponent<SeekerAIController>().Setup(seeker, agent);
        seeker.StartGame();

        SceneObject& cone = scene->CreateObject("VisionCone");
        MeshHolder& holder = cone.AddComponent<MeshHolder>();
        RadarController& radar = cone.AddComponent<RadarController>();
        radar.target = Ref<SceneObject>(seeker.sceneObject());
        radar.meshFilter = Ref<MeshHolder>(holder);
        radar.radius = 2.0f;
        radar.fov = 91.1f;
        radar.resolution = 36;

        // The first second: everything has started, planned and filled its buffers.
        for (int i = 0; i < 50; ++i)
            engine.RunFrame();
    }

    Engine engine;
    Scene* scene = nullptr;
};

void BM_CharactersFrame(benchmark::State& state) {
    Match match;
    long long frames = 0;
    const long long before = peekaboo::testing::AllocationCount();
    for (auto _ : state) {
        match.engine.RunFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(peekaboo::testing::AllocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_CharactersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace peekaboo

BENCHMARK_MAIN();
